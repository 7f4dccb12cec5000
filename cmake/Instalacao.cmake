# What `cmake --install` puts where, in the Debian games layout:
#   games/mar-aberto                         the launcher (a shell script)
#   lib/games/mar-aberto/mar-aberto          the game's program
#   share/games/mar-aberto/Arquivos/Imagens  its seven pictures
# and the desktop entry, the icons, the AppStream metainfo and the manual page where the desktop
# and man look for them. The launcher finds the program and the pictures from its own place, so
# the tree runs wherever it is put (--prefix, DESTDIR, or moved afterwards).
# The pictures are the install component `imagens`, the same on every architecture: Debian's
# arch:all build installs only them (`cmake --install --component imagens`) and packages them apart.
include(GNUInstallDirs)

set(MAR_ABERTO_INSTALL_GAMESDIR games CACHE STRING "Folder of the launcher, below the prefix")
set(MAR_ABERTO_INSTALL_PROGRAMDIR lib/games/mar-aberto CACHE STRING
    "Folder of the game's program, below the prefix")
set(MAR_ABERTO_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/mar-aberto CACHE STRING
    "Folder that holds Arquivos/Imagens, below the prefix")
# A system package of the pictures (Debian's build names its own), which the game names when a
# picture is missing from the install.
set(MAR_ABERTO_PACOTE_IMAGENS "" CACHE STRING "The system package that installs the pictures")
foreach(pasta MAR_ABERTO_INSTALL_GAMESDIR MAR_ABERTO_INSTALL_PROGRAMDIR MAR_ABERTO_INSTALL_DATADIR
        CMAKE_INSTALL_DATAROOTDIR CMAKE_INSTALL_MANDIR)
  if(IS_ABSOLUTE "${${pasta}}")
    message(FATAL_ERROR "${pasta} must be relative to the prefix, so the tree can move")
  endif()
endforeach()

# The launcher's paths, relative to its own folder.
file(RELATIVE_PATH MAR_LANCADOR_PARA_PROGRAMA /raiz/${MAR_ABERTO_INSTALL_GAMESDIR}
     /raiz/${MAR_ABERTO_INSTALL_PROGRAMDIR}/mar-aberto)
file(RELATIVE_PATH MAR_LANCADOR_PARA_DADOS /raiz/${MAR_ABERTO_INSTALL_GAMESDIR}
     /raiz/${MAR_ABERTO_INSTALL_DATADIR})
set(MAR_GERADOS ${CMAKE_BINARY_DIR}/instalacao)
configure_file(data/mar-aberto.in ${MAR_GERADOS}/mar-aberto @ONLY)
configure_file(data/mar-aberto.metainfo.xml.in ${MAR_GERADOS}/${MAR_ABERTO_ID}.metainfo.xml @ONLY)
configure_file(data/mar-aberto.6.in ${MAR_GERADOS}/mar-aberto.6 @ONLY)

install(PROGRAMS ${MAR_GERADOS}/mar-aberto DESTINATION ${MAR_ABERTO_INSTALL_GAMESDIR})
install(TARGETS mar-aberto DESTINATION ${MAR_ABERTO_INSTALL_PROGRAMDIR})
install(FILES ${MAR_IMAGENS_SAIDA} DESTINATION ${MAR_ABERTO_INSTALL_DATADIR}/Arquivos/Imagens
        COMPONENT imagens)
install(FILES data/mar-aberto.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
        RENAME ${MAR_ABERTO_ID}.desktop)
foreach(lado ${MAR_ICONES_LADOS})
  install(FILES ${MAR_ICONES_DIR}/mar-aberto-${lado}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${lado}x${lado}/apps
          RENAME mar-aberto.png)
endforeach()
install(FILES ${MAR_GERADOS}/${MAR_ABERTO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${MAR_GERADOS}/mar-aberto.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
