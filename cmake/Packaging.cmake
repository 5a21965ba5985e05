# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
# The Debian packages: "tarvola" (the client) and "tarvola-devserver" (the local server with
# bots), made by `cpack -G DEB` from a build; scripts/package does it in Release.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvola)
set(CPACK_PACKAGE_VENDOR "Tarvola developers")
set(CPACK_PACKAGE_CONTACT "${TARVOLA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client)
if(TARGET tarvola-devserver)
    list(APPEND CPACK_COMPONENTS_ALL devserver)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarvola)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOLA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVOLA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tarvola)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION games)
# Qt's Wayland plug-in is a package of its own; X11's comes with Qt's GUI library.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION
    "client of the online three-handed trick-taking card game
Tarvola plays the three-handed Russian trick-taking game with a 32-card deck
on an online game service: a lobby of players and tables, bids, whists and
moves at a table of three, the score sheet of pool, mountain and whists, and
table chat. It signs the player in with the service's own account or a social
network account and shows the service's leaderboard, daily deals with a replay
viewer, player profiles and statistics. For phones and tablets, in Russian,
English and German.")

set(CPACK_DEBIAN_DEVSERVER_PACKAGE_NAME tarvola-devserver)
set(CPACK_DEBIAN_DEVSERVER_PACKAGE_SECTION games)
set(CPACK_DEBIAN_DEVSERVER_PACKAGE_RECOMMENDS tarvola)
set(CPACK_COMPONENT_DEVSERVER_DESCRIPTION
    "local game server with bots for the Tarvola card game client
tarvola-devserver runs a game server with bots and a small stand-in of the
service's web site on this machine, so that the tarvola client can be tried
out and played without the online service.")

include(CPack)
