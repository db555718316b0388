# CPack script, run on the staged files before the packages are made: Debian keeps the programs of
# a game in /usr/games, so the game's package moves vorlo and vorlo-sim there from /usr/bin. The
# game finds its assets from either (../share/vorlo).
set(staged "${CPACK_TEMPORARY_DIRECTORY}/game${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
foreach(program vorlo vorlo-sim)
    if(NOT EXISTS "${staged}/bin/${program}")
        message(FATAL_ERROR "${staged}/bin/${program} was not staged")
    endif()
    file(RENAME "${staged}/bin/${program}" "${staged}/games/${program}")
endforeach()
file(GLOB left "${staged}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
endif()
