# The executable plays the two test levels to their end: through the star it is won with one star,
# past it the level fails.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PlayHeadless.cmake)

play_headless(through-star 1 25 "\"result\":\"won\";\"rating\":1;\"panel\":\"completed\"")
play_headless(past-star 1 25 "\"result\":\"failed\";\"panel\":\"failed\"")
