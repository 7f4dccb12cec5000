// Loaded into the game with LD_PRELOAD: the X server (the pid in MAR_SERVIDOR_A_PARAR) is stopped
// as soon as the game has attached the window's shared picture, so that start-up then waits on a
// server that never answers while the segment exists.
#include <dlfcn.h>
#include <signal.h>
#include <sys/shm.h>

#include <cstdlib>

extern "C" void* shmat(int id, const void* endereco, int opcoes) {
    using Shmat = void* (*)(int, const void*, int);
    static const Shmat original = reinterpret_cast<Shmat>(dlsym(RTLD_NEXT, "shmat"));
    static bool parado = false;
    void* const preso = original(id, endereco, opcoes);
    const char* servidor = std::getenv("MAR_SERVIDOR_A_PARAR");
    if (servidor != nullptr && !parado) {
        parado = true;
        kill(std::atoi(servidor), SIGSTOP);
    }
    return preso;
}
