# End-to-end runs of the executable.
set(PALOMIR_E2E_DATA ${CMAKE_BINARY_DIR}/e2e-data)

add_test(NAME e2e.HeadlessRunTracesInitLoadAndExitsZero
  COMMAND sh -c "out=$(\"$0\" --headless --seconds 3 --trace --data-dir \"$1\" 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 0 ] && echo \"$out\" | grep -q '^\\[trace\\] frame 0 time 0.000 scene loaded Init$'"
          $<TARGET_FILE:palomir> ${PALOMIR_E2E_DATA}/headless)
set_tests_properties(e2e.HeadlessRunTracesInitLoadAndExitsZero PROPERTIES TIMEOUT 120)

add_test(NAME e2e.UnknownOptionExitsTwoNamingIt
  COMMAND sh -c "out=$(\"$0\" --bogus 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q -- '--bogus'"
          $<TARGET_FILE:palomir>)

add_test(NAME e2e.WithoutDisplayAndWithoutHeadlessExitsTwoSayingHow
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 sh -c "out=$(\"$0\" --seconds 1 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q -- '--headless'"
          $<TARGET_FILE:palomir>)

add_test(NAME e2e.UnreadableInputScriptExitsTwoNamingTheFile
  COMMAND sh -c "out=$(\"$0\" --headless --frames 1 --input /nonexistent/script.txt 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q 'script.txt'"
          $<TARGET_FILE:palomir>)

add_test(NAME e2e.HeadlessScreenshotIsRefusedWithExitTwo
  COMMAND sh -c "out=$(\"$0\" --headless --frames 2 --screenshot \"$1\" 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q 'needs a window' && [ ! -e \"$1\" ]"
          $<TARGET_FILE:palomir> ${PALOMIR_E2E_DATA}/headless-shot.png)
