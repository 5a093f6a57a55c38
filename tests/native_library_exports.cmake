# Checks that the game's shared library exports what the host activity needs: JNI_OnLoad and one
# native method per entry point of the host activity class.
execute_process(COMMAND nm -D --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
set(prefix Java_com_velmora_game_AppActivity_)
foreach(name JNI_OnLoad
        ${prefix}bannerAdScaleGet ${prefix}bannerAdScaleFaild ${prefix}bannerAdNotShow
        ${prefix}applovinIdSet ${prefix}rewardAdShowDone ${prefix}rewardAdShowFailed
        ${prefix}fulladCloseAnroid ${prefix}soundOn ${prefix}soundOff)
    string(REGEX MATCH " T ${name}\n" found "${symbols}")
    if(NOT found)
        message(FATAL_ERROR "${LIBRARY} does not export ${name}")
    endif()
endforeach()
string(REGEX MATCH " T _Z[0-9]*velmora_app_initv\n" init "${symbols}")
if(NOT init)
    message(FATAL_ERROR "${LIBRARY} lacks the init entry velmora_app_init")
endif()
