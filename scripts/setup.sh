# Shared by ./run and ./test: installs the Debian packages that are missing, then builds in build/.
# Sourced, not run: the caller sets PACOTES and CMAKE_OPCOES, and may set PASTA_BUILD; with
# CONSTRUIR=0 it only installs and defines construir, for the caller to build when it chooses.
# Says each step in one line, so that a first run, which takes minutes, is never silent.

# How long to wait for another install (a desktop's updater, another terminal) to let go of the
# package manager: generous, since that one may be installing a great deal.
ESPERA_APT=${ESPERA_APT:-1800}

# apt_get ARG...: apt-get as root, or through sudo; while another program holds the package
# manager's lock, waits for it (saying so once) rather than failing at once.
apt_get() {
    local como=() saida avisou=0 limite=$((SECONDS + ESPERA_APT))
    [ "$(id -u)" = 0 ] || como=(sudo)
    while :; do
        saida=$("${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1 >/dev/null)
        local codigo=$?
        if [ "$codigo" = 0 ]; then return 0; fi
        if ! grep -q 'Could not get lock\|Unable to lock\|Unable to acquire' <<<"$saida" || [ "$SECONDS" -ge "$limite" ]; then
            echo "$saida" >&2
            return "$codigo"
        fi
        if [ "$avisou" = 0 ]; then
            echo "Waiting for another program to finish installing packages (it holds the package manager's lock; up to $((ESPERA_APT / 60)) minutes)..."
            avisou=1
        fi
        sleep 5
    done
}

echo "Checking the Debian packages this needs..."
falta=()
for p in "${PACOTES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || falta+=("$p")
done
if [ ${#falta[@]} -gt 0 ]; then
    echo "Installing ${#falta[@]} packages (a few minutes the first time): ${falta[*]}"
    if [ "$(id -u)" != 0 ] && ! command -v sudo >/dev/null 2>&1; then
        false
    else
        apt_get update -qq && apt_get install -y -qq "${falta[@]}"
    fi || {
        echo "Could not install the packages this needs. Install them with: apt-get install ${falta[*]}" >&2
        exit 1
    }
fi

raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PASTA_BUILD=${PASTA_BUILD:-$raiz/build}

# progresso: the build's "[ NN%]" lines as one line each tenth of the way.
progresso() {
    local ultimo=-1 linha n
    while IFS= read -r linha; do
        [[ $linha =~ ^\[\ *([0-9]+)%\] ]] || continue
        n=$((BASH_REMATCH[1] / 10 * 10))
        if [ "$n" -gt "$ultimo" ]; then
            echo "  built $n%"
            ultimo=$n
        fi
    done
}

# construir FOLDER "TARGET..." CMAKE_OPTION...: configures FOLDER and builds the targets (all: everything),
# showing its progress; on a failure builds again on one job, so that the first error is the one shown.
construir() {
    local pasta=$1 alvo=$2
    shift 2
    echo "Configuring the build in ${pasta#"$raiz"/}/..."
    cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || exit 1
    echo "Building in ${pasta#"$raiz"/}/ ($alvo)..."
    set -o pipefail
    cmake --build "$pasta" --target $alvo -j "$(nproc)" -- --no-print-directory | progresso || {
        set +o pipefail
        cmake --build "$pasta" --target $alvo -j 1
        exit 1
    }
    set +o pipefail
}
[ "${CONSTRUIR:-1}" = 0 ] || construir "$PASTA_BUILD" all "${CMAKE_OPCOES[@]}"
