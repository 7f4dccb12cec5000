#ifndef MAR_ABERTO_ENVIOX_H
#define MAR_ABERTO_ENVIOX_H

// Hands what was drawn on the window to the X server and waits until the server has taken it,
// so the next copy cannot overwrite a frame not yet shown. Does nothing with no X display (the
// unit tests). Apart from the rest because the library's X header brings X11's names (Cursor).
void EnviarQuadroAoServidor();

#endif
