# The command-line tests drive app/'s library directly.
target_link_libraries(palomir_tests PRIVATE palomir_app)
