# The layering of the libraries, checked when the build is configured: the
# calendar core computes and draws nothing, so none of its libraries may link
# (directly or through another library) the emulated PC, the terminal backend,
# the screens or the shell; and orv-date, a command-line tool on the core,
# links neither the platform nor the shell. A link that breaks this fails the
# configuration with the chain of links that leads to it.

# Every library `target` links, directly or through others, as "a>b>c" paths.
function(orv_link_closure target out)
  set(seen "")
  set(paths "")
  set(queue ${target})
  set(path_of_${target} ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(ilinks ${current} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS links ilinks)
      # $<LINK_ONLY:x> is how a static library records a PRIVATE link.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(NOT lib OR lib MATCHES "-NOTFOUND$" OR NOT TARGET ${lib} OR lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      set(path_of_${lib} "${path_of_${current}}>${lib}")
      list(APPEND paths "${path_of_${lib}}")
      list(APPEND queue ${lib})
    endforeach()
  endwhile()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Fails the configuration when `target` links any of the libraries after it.
function(orv_forbid_links target)
  if(NOT TARGET ${target})
    return()
  endif()
  orv_link_closure(${target} paths)
  foreach(path IN LISTS paths)
    string(REGEX REPLACE "^.*>" "" lib "${path}")
    if(lib IN_LIST ARGN)
      string(REPLACE ">" " -> " chain "${path}")
      message(FATAL_ERROR "layering: ${target} must not link ${lib} (${chain})")
    endif()
  endforeach()
endfunction()

set(ORV_ABOVE_CORE orv_platform orv_terminal orv_monthview orv_holidays_window
  orv_readings_window orv_stats orv_shell orv_print)
# The places (time zones, cities, the configured place) read the system's
# files and libraries: orv-date may link them, the core may not, and they
# link nothing of the full-screen program.
foreach(core orv_calendar orv_holidays orv_learning orv_zmanim orv_readings orv_context
    orv_personal orv_date_core orv_config)
  orv_forbid_links(${core} ${ORV_ABOVE_CORE} orv_places)
endforeach()
orv_forbid_links(orv_places ${ORV_ABOVE_CORE})
orv_forbid_links(orv-date ${ORV_ABOVE_CORE})
