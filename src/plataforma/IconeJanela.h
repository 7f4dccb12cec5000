// The window's icon: the desktop icon's painting at the size window managers show, in the XPM
// form the game library takes. Its source is written by the painter as the game builds.
#ifndef MAR_ABERTO_ICONEJANELA_H
#define MAR_ABERTO_ICONEJANELA_H

namespace maraberto {

extern const char* const ICONE_JANELA[];

}  // namespace maraberto

#endif
