// The window's icon: the desktop icon's painting at the size window managers show, in the XPM
// form the game library takes for the old icon hint, and at the desktop entry's sizes as
// _NET_WM_ICON holds them, which task bars and switchers read. Its source is written by the
// painter as the game builds.
#ifndef MAR_ABERTO_ICONEJANELA_H
#define MAR_ABERTO_ICONEJANELA_H

namespace maraberto {

extern const char* const ICONE_JANELA[];
// For each size its width, its height and its pixels as ARGB, one value each.
extern const unsigned long ICONE_ARGB[];
extern const unsigned long ICONE_ARGB_TAMANHO;

}  // namespace maraberto

#endif
