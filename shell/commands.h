// The commands of the month view and the keys that give them. One row a
// command: the PC key word that gives it, the code the menu returns for it
// and the menu's text for it. The key's name and the digit that stands for
// it with Alt are the function key's own (platform/keys.h). The command loop,
// the menu and the main window's title all read this table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/keys.h"

namespace orv {

enum class Command : uint8_t {
    none,           // the key gives no command
    menu,           // the menu of the commands below
    civil_year,     // a civil year from the dialog, shown from its January
    hebrew_year,    // a Hebrew year from the dialog, shown from its Tishre
    holidays,       // the festivals of the year shown
    statistics,     // the figures of the year shown
    readings,       // the readings of six Sabbaths from the month shown
    bar_mitzva,     // the bar-mitzva notice
    exit,           // the end of the run
    month_back,     // one month back in the view's calendar
    month_forward,  // one month on
    personal,       // the dates of the dates file in the month shown (with a file only)
};

struct CommandKeys {
    Command command = Command::none;
    uint16_t key = KeyWord::NONE;  // the key word that gives the command
    std::string_view menu_text;    // the item's text after "(F2) "; empty when not in the menu
};

// In the order of the menu's items.
inline constexpr std::array<CommandKeys, 11> COMMANDS = {{
    {Command::menu, KeyWord::F1, {}},
    {Command::civil_year, KeyWord::F2, "Find Hebrew Date from Civil Date"},
    {Command::hebrew_year, KeyWord::F3, "Find Civil Date from Hebrew Date"},
    {Command::holidays, KeyWord::F4, "Display Holidays"},
    {Command::statistics, KeyWord::F5, "Display Statistics"},
    {Command::readings, KeyWord::F6, "Display Parshiot"},
    {Command::bar_mitzva, KeyWord::F7, "Calculate Bar-Mitzva"},
    {Command::exit, KeyWord::F10, "EXIT"},
    {Command::month_back, KeyWord::LEFT, {}},
    {Command::month_forward, KeyWord::RIGHT, {}},
    {Command::personal, KeyWord::F8, {}},
}};

// The table's own rules, checked as it is compiled: each command once, menu
// codes that are the numbers of their function keys, and no key word low
// enough to be mistaken for a menu code.
namespace command_checks {

constexpr bool each_command_once() {
    for (std::size_t i = 0; i < COMMANDS.size(); ++i) {
        if (COMMANDS[i].command == Command::none) return false;
        for (std::size_t j = i + 1; j < COMMANDS.size(); ++j) {
            if (COMMANDS[i].command == COMMANDS[j].command || COMMANDS[i].key == COMMANDS[j].key)
                return false;
        }
    }
    return true;
}
static_assert(each_command_once());

// A menu item stands for its function key: the item code is the key's
// number, and only function keys have items.
constexpr bool items_are_function_keys() {
    for (const CommandKeys& c : COMMANDS)
        if (!c.menu_text.empty() && function_key_number(c.key) == 0) return false;
    return true;
}
static_assert(items_are_function_keys());

constexpr bool codes_below_key_words() {
    for (const CommandKeys& c : COMMANDS)
        if (c.key <= 0xFF) return false;
    return true;
}
static_assert(codes_below_key_words());

}  // namespace command_checks

// The menu's item code of `c`: the number of its function key (F2: 2), 0
// when the command has no item.
constexpr uint16_t menu_code(const CommandKeys& c) {
    return c.menu_text.empty() ? uint16_t{0} : function_key_number(c.key);
}

// The command that key word `key` gives; Command::none for any other key.
constexpr Command command_of_key(uint16_t key) {
    for (const CommandKeys& c : COMMANDS)
        if (c.key == key) return c.command;
    return Command::none;
}

// The command of menu item code `code` (2..7 or 10); Command::none for any
// other value, 0 (the menu left with Esc) included.
constexpr Command command_of_menu_code(uint16_t code) {
    for (const CommandKeys& c : COMMANDS)
        if (code != 0 && menu_code(c) == code) return c.command;
    return Command::none;
}

// The row of `command` (not Command::none).
constexpr const CommandKeys& keys_of(Command command) {
    for (const CommandKeys& c : COMMANDS)
        if (c.command == command) return c;
    return COMMANDS[0];  // unreachable for a command of the table
}

// The name of the function key that gives `c` ("F2"), empty for the arrows.
constexpr std::string_view key_name(const CommandKeys& c) {
    return function_key_of(c.key).name;
}

// The digit whose Alt stands for that function key, 0 for the arrows.
constexpr char alt_digit(const CommandKeys& c) {
    return function_key_of(c.key).alt_digit;
}

// The command of what the command loop dispatches: a key word or a menu
// item code. Item codes lie below every key word that gives a command, so
// the two never meet.
constexpr Command command_of(uint16_t key_or_code) {
    const Command by_key = command_of_key(key_or_code);
    return by_key != Command::none ? by_key : command_of_menu_code(key_or_code);
}

}  // namespace orv
