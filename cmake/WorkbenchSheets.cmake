# vantu_generate_workbench_sheets(<template folder> <output folder>)
# Writes workbench-light.qss and workbench-dark.qss from workbench.qss.in, filling the colour
# tokens of each mode, and appends the mode's own rules (workbench-<mode>.extra.qss.in).
function(vantu_generate_workbench_sheets source_dir output_dir)
  # token            dark      light
  set(tokens
    WINDOW           "#11151B" "#F4F6F8"
    TEXT             "#F1F5F9" "#182230"
    PANEL            "#181E26" "#FFFFFF"
    RAISED           "#202832" "#FFFFFF"
    HOVER            "#28323E" "#F8FAFC"
    PRESSED          "#0D1117" "#EEF1F4"
    DIVIDER          "#28323E" "#E4E7EC"
    BORDER           "#3A4654" "#D0D5DD"
    BORDER_STRONG    "#58677A" "#98A2B3"
    TEXT_SECONDARY   "#CBD5E1" "#344054"
    TEXT_MUTED       "#94A3B8" "#667085"
    TEXT_DISABLED    "#64748B" "#98A2B3"
    ACCENT           "#4F8CFF" "#2563EB"
    ACCENT_SURFACE   "#172A46" "#EAF1FF"
    FOCUS            "#6BA0FF" "#2563EB"
    PRIMARY          "#3D76DB" "#2563EB"
    PRIMARY_HOVER    "#4F8CFF" "#1D4ED8"
    PRIMARY_PRESSED  "#315FAF" "#1E40AF"
    DANGER           "#E56B72" "#C4323B"
    DANGER_SURFACE   "#321F24" "#FFF0F1"
    DANGER_BORDER    "#7A3940" "#F1A3A8"
    DANGER_PRESSED   "#A8424A" "#A82B33"
    SUCCESS          "#75CCA6" "#126B48"
    SUCCESS_SURFACE  "#173029" "#EAF8F2"
    WARNING          "#F0C36A" "#8A5B12"
    WARNING_SURFACE  "#302615" "#FFF7E8"
    TIP_TEXT         "#F1F5F9" "#FFFFFF"
    TIP_BACKGROUND   "#202832" "#182230"
    TOOL_TEXT        "#CBD5E1" "#475467"
    TOOL_CHECKED     "#F1F5F9" "#1D4ED8"
    MUTED_SURFACE    "#28323E" "#EEF1F4"
    TASK_CARD        "#202832" "#F8FAFC"
    STATE_RUNNING    "#8CB5FF" "#1D4ED8"
    STATE_FAILURE    "#F18A90" "#A82B33")

  set(inputs ${source_dir}/workbench.qss.in ${source_dir}/workbench-light.extra.qss.in
             ${source_dir}/workbench-dark.extra.qss.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
  file(READ ${source_dir}/workbench.qss.in body)

  # A misspelt token would silently become an empty value.
  set(known MODE)
  list(LENGTH tokens count)
  set(index 0)
  while(index LESS count)
    list(GET tokens ${index} name)
    list(APPEND known ${name})
    math(EXPR index "${index} + 3")
  endwhile()
  foreach(input ${inputs})
    file(READ ${input} text)
    string(REGEX MATCHALL "@[A-Za-z_]+@" used "${text}")
    foreach(token ${used})
      string(REGEX REPLACE "^@(.*)@$" "\\1" token_name "${token}")
      if(NOT token_name IN_LIST known)
        message(FATAL_ERROR "${input}: unknown colour token ${token}")
      endif()
    endforeach()
  endforeach()

  foreach(mode dark light)
    if(mode STREQUAL "dark")
      set(column 1)
    else()
      set(column 2)
    endif()
    list(LENGTH tokens count)
    set(index 0)
    while(index LESS count)
      list(GET tokens ${index} name)
      math(EXPR value_index "${index} + ${column}")
      list(GET tokens ${value_index} ${name})
      math(EXPR index "${index} + 3")
    endwhile()
    set(MODE ${mode})
    file(READ ${source_dir}/workbench-${mode}.extra.qss.in extra)
    file(CONFIGURE OUTPUT ${output_dir}/workbench-${mode}.qss CONTENT "${body}${extra}" @ONLY)
  endforeach()
endfunction()
