#include <allegro.h>

#include "Principal.h"

int main() {
    Principal principal;
    return 0;
}
END_OF_MAIN()
