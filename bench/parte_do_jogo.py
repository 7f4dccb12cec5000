#!/usr/bin/env python3
"""How much of a pass is the game's own code, and how much the library's drawing calls.

Runs bench/perfil-passos under callgrind, counting instructions only inside the pass function of
each screen (--toggle-collect), then splits the count by the source file of each function: the
game's own code is every function compiled from src/ (inlined accessors included); the rest is
the library (liballeg, its inline header wrappers, and the libc memcpy/memset it calls).

    bench/parte_do_jogo.py BUILD_FOLDER [PASSES]
"""

import os
import re
import subprocess
import sys
import tempfile

PASSES = {
    "tela1": "maraberto::Mapa1::Passo()",
    "tela2": "maraberto::Mapa1::Passo()",
    "raiz": "maraberto::Menu::PassoRaiz(int&)",
    "sair": "maraberto::ConfirmacaoSaida::Passo(int&)",
}
SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "src")) + os.sep
LINE = re.compile(r"^\s*([\d,]+)\s+(?:\([^)]*\)\s+)?(\S.*?):(.*)$")


def split(build, screen, depth, passes):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        "--toggle-collect=" + PASSES[screen],
                        os.path.join(build, "bench", "perfil-passos"), screen, str(depth),
                        str(passes)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = subprocess.run(["callgrind_annotate", "--threshold=100", "--auto=no", out],
                                check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True).stdout
    totals = re.search(r"^\s*([\d,]+)\s.*PROGRAM TOTALS", report, re.M)
    game = library = 0
    top = {}
    listing = report[report.index("file:function"):].splitlines()[2:]
    for line in listing:
        if not line.strip():
            break  # the end of the list of functions
        m = LINE.match(line)
        if not m:
            continue
        cost, path, function = int(m.group(1).replace(",", "")), m.group(2), m.group(3)
        if os.path.realpath(path).startswith(SOURCE):
            game += cost
        else:
            library += cost
            name = function.split(" [")[0]
            top[name] = top.get(name, 0) + cost
    if int(totals.group(1).replace(",", "")) != game + library:
        raise RuntimeError("the functions listed do not add up to the total")
    return game, library, sorted(top.items(), key=lambda kv: -kv[1])[:3]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    passes = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    print("Instructions inside one pass (callgrind, %d passes each, Ir per pass)" % passes)
    print("%-6s %4s %12s %12s %10s  %s" % ("screen", "bpp", "total", "game's own", "game share",
                                           "largest library functions"))
    for depth in (32, 16):
        for screen in PASSES:
            game, library, top = split(build, screen, depth, passes)
            total = game + library
            biggest = ", ".join("%s %.1f%%" % (n, 100.0 * c / total) for n, c in top)
            print("%-6s %4d %12d %12d %9.4f%%  %s" % (screen, depth, total // passes,
                                                      game // passes, 100.0 * game / total,
                                                      biggest))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
