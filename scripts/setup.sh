# Shared by ./run and ./test: installs the Debian packages that are missing, then builds in build/.
# Sourced, not run: the caller sets PACOTES and CMAKE_OPCOES, and may set PASTA_BUILD; with
# CONSTRUIR=0 it only installs and defines construir, for the caller to build when it chooses.

falta=()
for p in "${PACOTES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || falta+=("$p")
done
if [ ${#falta[@]} -gt 0 ]; then
    echo "Installing: ${falta[*]}"
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${falta[@]}" >/dev/null
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${falta[@]}" >/dev/null
    else
        false
    fi || {
        echo "Could not install the packages this needs. Install them with: apt-get install ${falta[*]}" >&2
        exit 1
    }
fi

raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PASTA_BUILD=${PASTA_BUILD:-$raiz/build}

# construir FOLDER "TARGET..." CMAKE_OPTION...: configures FOLDER and builds the targets (all: everything)
# quietly; on a failure builds again on one job, so that the first error is the one shown.
construir() {
    local pasta=$1 alvo=$2
    shift 2
    cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || exit 1
    cmake --build "$pasta" --target $alvo -j "$(nproc)" -- --no-print-directory >/dev/null || {
        cmake --build "$pasta" --target $alvo -j 1
        exit 1
    }
}
[ "${CONSTRUIR:-1}" = 0 ] || construir "$PASTA_BUILD" all "${CMAKE_OPCOES[@]}"
