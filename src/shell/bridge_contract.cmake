# The bridge contract (bridge_contract.json) as C++: the command and event names, the picker's
# name and each setting's default, read at configure time so that no extra tool is needed.
# Defines the target ostavel_bridge_contract; its header is "bridge_contract.h".
set(contract_file "${CMAKE_CURRENT_LIST_DIR}/bridge_contract.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${contract_file}")
file(READ "${contract_file}" contract)

function(contract_strings out json)
  string(JSON count LENGTH "${json}")
  set(items "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON item GET "${json}" ${i})
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "std::array<std::string_view, ${count}>{${joined}}" PARENT_SCOPE)
endfunction()

string(JSON commands GET "${contract}" commands)
contract_strings(command_array "${commands}")
string(JSON picker GET "${contract}" picker)
string(JSON edge_enter GET "${contract}" events edgeEnter)
string(JSON tray_toggle GET "${contract}" events trayToggle)

set(setting_lines "")
string(JSON settings GET "${contract}" settings)
string(JSON setting_count LENGTH "${settings}")
math(EXPR last_setting "${setting_count} - 1")
foreach(i RANGE ${last_setting})
  string(JSON key GET "${settings}" ${i} key)
  string(JSON type GET "${settings}" ${i} type)
  string(JSON default GET "${settings}" ${i} default)
  if(type STREQUAL "string")
    string(APPEND setting_lines "inline constexpr std::string_view ${key} = \"${default}\";\n")
    string(JSON values ERROR_VARIABLE no_values GET "${settings}" ${i} values)
    if(NOT no_values)
      contract_strings(value_array "${values}")
      string(APPEND value_lines "inline constexpr auto ${key} = ${value_array};\n")
    endif()
  elseif(type STREQUAL "number")
    string(APPEND setting_lines "inline constexpr double ${key} = ${default};\n")
  elseif(type STREQUAL "integer")
    string(APPEND setting_lines "inline constexpr std::uint64_t ${key} = ${default};\n")
  elseif(type STREQUAL "boolean")
    if(default)
      string(APPEND setting_lines "inline constexpr bool ${key} = true;\n")
    else()
      string(APPEND setting_lines "inline constexpr bool ${key} = false;\n")
    endif()
  else()
    message(FATAL_ERROR "${contract_file}: setting ${key} has an unknown type ${type}")
  endif()
endforeach()

set(contract_dir "${CMAKE_BINARY_DIR}/generated/contract")
file(CONFIGURE OUTPUT "${contract_dir}/bridge_contract.h" @ONLY CONTENT [=[#pragma once
// Generated from src/shell/bridge_contract.json at configure time; edit that file instead.

#include <array>
#include <cstdint>
#include <string_view>

namespace ostavel::contract {

// The commands the page may call, in the table's order.
inline constexpr auto kCommands = @command_array@;

// The name of the open dialog's call; never a command name.
inline constexpr std::string_view kPicker = "@picker@";

inline constexpr std::string_view kEdgeEnterEvent = "@edge_enter@";
inline constexpr std::string_view kTrayToggleEvent = "@tray_toggle@";

// Each setting's default.
namespace setting_default {
@setting_lines@}

// The words a setting of fixed words may take.
namespace setting_values {
@value_lines@}

}  // namespace ostavel::contract
]=])

add_library(ostavel_bridge_contract INTERFACE)
target_include_directories(ostavel_bridge_contract INTERFACE "${contract_dir}")
