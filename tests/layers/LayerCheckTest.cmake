# Runs the layer check on small planted trees: a tree that follows the layers passes, every kind
# of upward or sideways include fails naming file and line, and the exception list lets known
# violations pass but fails once one of them is gone.
#   cmake -DCHECK=scripts/CheckLayers.cmake -DWORK=DIR -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

# A tree that follows the layers: downward includes, a relative one, system headers.
set(base_files
  "engine/log/Log.h|#pragma once"
  "engine/core/Object.h|#pragma once\n#include \"engine/log/Log.h\"\n#include <vector>"
  "engine/render/Draw.h|#pragma once\n#include \"engine/core/Object.h\""
  "engine/ui/Canvas.h|#pragma once\n#include \"engine/core/Object.h\""
  "platform/Ads.h|#pragma once\n#include \"engine/core/Object.h\""
  "foundation/Bus.h|#pragma once\n#include \"engine/render/Draw.h\""
  "data/Table.h|#pragma once\n#include \"foundation/Bus.h\""
  "ui/Page.h|#pragma once\n#include \"data/Table.h\""
  "services/Http.h|#pragma once\n#include \"platform/Ads.h\"\n#include \"data/Table.h\""
  "garage/Main.h|#pragma once"
  "garage/Main.cpp|#include \"Main.h\"\n#include \"ui/Page.h\"\n#include \"services/Http.h\""
  "garage/model/Slots.h|#pragma once\n#include \"ui/Page.h\""
  "garage/main/MainPage.h|#pragma once\n#include \"garage/model/Slots.h\""
  "race/track/Grid.h|#pragma once\n#include \"garage/model/Slots.h\""
  "race/pages/Hud.h|#pragma once\n#include \"race/track/Grid.h\"\n#include \"garage/main/MainPage.h\""
  "frontend/Window.cpp|#include <SDL2/SDL.h>\n#include \"platform/Ads.h\""
  "server/Store.h|#pragma once\n#include \"engine/log/Log.h\""
  "game/Wiring.h|#pragma once\n#include \"race/pages/Hud.h\""
  "app/Main.cpp|#include \"game/Wiring.h\"\n#include \"server/Store.h\""
  "tests/AnyTest.cpp|#include \"garage/Main.h\"\n#include <SDL2/SDL.h>")

# name | file planted on top of the base tree | its text | exceptions | expected: PASS or a regex
# of the output
set(cases
  "clean tree||||PASS"
  "upward include|engine/core/Bad.h|#pragma once\n\n#include \"garage/Main.h\"||engine/core/Bad.h:3: garage/Main.h \\(folder engine/core may not include folder garage\\)"
  "engine module order|engine/tween/Ease.h|#pragma once\n#include \"engine/render/Draw.h\"||engine/tween/Ease.h:2: engine/render/Draw.h \\(folder engine/tween may not include folder engine/render\\)"
  "ui beside services|ui/Shop.cpp|#include \"ui/Page.h\"\n#include \"services/Http.h\"||ui/Shop.cpp:2: services/Http.h \\(folder ui may not include folder services\\)"
  "services beside ui|services/Ads.cpp|  #  include \"ui/Page.h\"||services/Ads.cpp:1: ui/Page.h \\(folder services may not include folder ui\\)"
  "relative upward include|foundation/Tool.cpp|#include \"../garage/Main.h\"||foundation/Tool.cpp:1: \\.\\./garage/Main.h \\(folder foundation may not include folder garage\\)"
  "SDL in the engine|engine/render/Back.cpp|#include <vector>\n#include <SDL2/SDL.h>||engine/render/Back.cpp:2: SDL2/SDL.h \\(folder engine/render may not include SDL\\)"
  "server beyond log and store|server/Sim.cpp|#include \"engine/core/Object.h\"||server/Sim.cpp:1: engine/core/Object.h"
  "game links no server|game/Boot.cpp|#include \"server/Store.h\"||game/Boot.cpp:1: server/Store.h \\(folder game may not include folder server\\)"
  "second of two equal lines|data/Twice.h|#include \"garage/Main.h\"\n#include \"garage/Main.h\"||data/Twice.h:1: .*\ndata/Twice.h:2: "
  "race subfolders one way|race/track/Up.h|#pragma once\n#include \"race/pages/Hud.h\"||race/track/Up.h:2: race/pages/Hud.h \\(folder race/track may not include folder race/pages\\)"
  "garage subfolders one way|garage/model/Up.cpp|#include \"garage/main/MainPage.h\"||garage/model/Up.cpp:1: garage/main/MainPage.h \\(folder garage/model may not include folder garage/main\\)"
  "garage below race|garage/main/Race.cpp|#include \"race/track/Grid.h\"||garage/main/Race.cpp:1: race/track/Grid.h \\(folder garage/main may not include folder race/track\\)"
  "known violation|foundation/Old.cpp|#include \"ui/Page.h\"|foundation/Old.cpp -> ui/Page.h|PASS"
  "stale exception|||# fixed already\nfoundation/Old.cpp -> ui/Page.h|no longer included"
  "bad exception line|||foundation/Old.cpp ui/Page.h|not \"file -> included file\"")

set(failures 0)
set(i 0)
foreach(c IN LISTS cases)
  math(EXPR i "${i} + 1")
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 name)
  list(GET fields 1 planted)
  list(GET fields 2 content)
  list(GET fields 3 exceptions)
  list(GET fields 4 expect)
  set(root "${WORK}/case${i}")
  file(REMOVE_RECURSE "${root}")
  foreach(f IN LISTS base_files)
    string(REPLACE "|" ";" parts "${f}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${root}/${path}" "${text}\n")
  endforeach()
  if(NOT planted STREQUAL "")
    string(REPLACE "\\n" "\n" content "${content}")
    file(WRITE "${root}/${planted}" "${content}\n")
  endif()
  string(REPLACE "\\n" "\n" exceptions "${exceptions}")
  file(WRITE "${root}/exceptions.txt" "${exceptions}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -DEXCEPTIONS=${root}/exceptions.txt
                  -P "${CHECK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(ok TRUE)
  if(expect STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      set(ok FALSE)
    endif()
  else()
    string(REPLACE "\\n" "\n" expect "${expect}")
    if(rc EQUAL 0 OR NOT out MATCHES "${expect}")
      set(ok FALSE)
    endif()
  endif()
  if(ok)
    message(STATUS "ok: ${name}")
  else()
    message("FAILED: ${name} (exit ${rc}, expected ${expect})\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check case(s) failed")
endif()
