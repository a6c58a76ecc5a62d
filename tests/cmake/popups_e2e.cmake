# Headless runs of the HUD's pop-ups and power-up cards: the bonus-level video accepted and
# declined, a card bought before a run and kept in the save file, the flip counter's words.
foreach(mode bonus-accept bonus-decline card flips)
  add_test(NAME e2e.Popups_${mode}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/popups_flow.sh $<TARGET_FILE:palomir> ${CMAKE_SOURCE_DIR}/tests/e2e/levels
            ${CMAKE_BINARY_DIR}/e2e-data/popups-${mode} ${mode})
  set_tests_properties(e2e.Popups_${mode} PROPERTIES TIMEOUT 180)
endforeach()
