#ifndef MAR_ABERTO_ENVIOX_H
#define MAR_ABERTO_ENVIOX_H

// Sends what was drawn on the window to the X server now; the library would leave it queued
// until its input thread flushes, about every 10 ms. Does nothing with no X display (the unit
// tests). Apart from the rest because the library's X header brings X11's names (Cursor).
void EnviarQuadroAoServidor();

#endif
