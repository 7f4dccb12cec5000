// The unit tests run the real game library with no display: the SYSTEM_NONE driver, memory
// bitmaps, and the input globals written by the tests themselves.
#include <allegro.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Every large block its own mapping, whatever the tests before freed: the C library would
    // otherwise raise the bar after a large free, and the heap checks would count the same
    // picture differently from one test order to the next.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    return RUN_ALL_TESTS();
}
