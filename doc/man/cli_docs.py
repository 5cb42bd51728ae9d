#!/usr/bin/python3
"""Manual pages and shell completions made from one table a program.

Each program's command line is described once, in doc/man/PROGRAM.toml: its
options, their values and the words a value may take, and what each one does.
From that table this script writes

    cli_docs.py man  TABLE TEMPLATE OUT VERSION   the manual page: TEMPLATE with
                                                  @SUMMARY@, @SYNOPSIS@,
                                                  @OPTIONS@ and @VERSION@
                                                  filled in
    cli_docs.py bash TABLE OUT                    a bash completion script
    cli_docs.py zsh  TABLE OUT                    a zsh completion function

so that the page and the completions cannot name an option the table does not
have. tests/install checks the table against what the installed program
prints and accepts.
"""

import re
import sys
import tomllib
from pathlib import Path


def load(path):
    """The table at `path`, with the table of the program whose switches it
    passes on (passes_switches_of) loaded beside it as `passes`."""
    path = Path(path)
    with path.open("rb") as f:
        table = tomllib.load(f)
    table.setdefault("option", [])
    for option in table["option"]:
        if "choices" in option and "value" not in option:
            raise SystemExit(f"{path}: {option['name']} has choices but no value")
    other = table.get("passes_switches_of")
    if other:
        passed = load(path.with_name(other + ".toml"))
        excluded = set(table.get("passes_except", []))
        table["passes"] = [o for o in passed["option"] if o["name"] not in excluded]
    return table


def offered_words(table):
    """Every word the completion offers where an option may stand."""
    words = [o["name"] for o in table["option"]]
    if table.get("passes"):
        words.append("--")
    return words


def brief(option):
    """A few words on the option, for completion menus."""
    if "brief" in option:
        return option["brief"]
    return re.split(r"[.:](?:\s|$)", option["description"], maxsplit=1)[0]


# --- manual page ------------------------------------------------------------


def roff_text(text):
    """Plain text as roff: backslashes kept, a hyphen that starts a word (an
    option) a minus sign, no line taken for a request."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w-])-", r"\\-", text)
    text = re.sub(r"(?<=\\-)-", r"\\-", text)
    # One sentence a line, as roff wants them.
    text = re.sub(r"([.]) (?=[A-Z])", r"\1\n", text)
    return "\n".join("\\&" + line if line[:1] in (".", "'") else line for line in text.split("\n"))


def roff_option(name):
    return name.replace("-", "\\-")


def usage_line(text):
    """One written usage line as roff: options bold, placeholders (capitals)
    italic, the rest roman."""
    out = []
    for token in re.findall(r"--?[a-z][a-z-]*|[A-Z][A-Z-]*(?:\.\.\.)?|[^A-Za-z-]+|\S", text):
        if token.startswith("-"):
            out.append("\\fB" + roff_option(token) + "\\fR")
        elif token[:1].isupper():
            out.append("\\fI" + roff_option(token) + "\\fR")
        else:
            out.append(token)
    return "".join(out)


def synopsis(table):
    if "usage" in table:
        lines = []
        for usage in table["usage"]:
            lines += [".SY " + table["program"], usage_line(usage), ".YS"]
        return "\n".join(lines)
    lines = [".SY " + table["program"]]
    groups = {}
    for option in table["option"]:
        groups.setdefault(option.get("group", option["name"]), []).append(option)
    for members in groups.values():
        if len(members) > 1:
            parts = " | ".join(roff_option(o["name"]) for o in members)
            lines.append(".RB [ " + parts.replace(" | ", " | ") + " ]")
            continue
        option = members[0]
        if "value" in option:
            lines.append(f'.RB [ {roff_option(option["name"])} "\\~\\fI{roff_option(option["value"])}\\fP" ]')
        else:
            lines.append(f".RB [ {roff_option(option['name'])} ]")
    if table.get("passes"):
        placeholder = table.get("passes_placeholder", "SWITCH")
        lines.append(f'.RB [ \\-\\- "\\~\\fI{roff_option(placeholder)}\\fP\\~.\\|.\\|.\\&" ]')
    lines.append(".YS")
    return "\n".join(lines)


def options_section(table):
    lines = []
    for option in table["option"]:
        lines.append(".TP")
        if "value" in option:
            lines.append(f'.BI {roff_option(option["name"])} " {roff_option(option["value"])}"')
        else:
            lines.append(".B " + roff_option(option["name"]))
        lines.append(roff_text(option["description"]))
    if table.get("passes"):
        names = ", ".join(o["name"] for o in table["passes"])
        lines.append(".TP")
        lines.append(".B \\-\\-")
        lines.append(
            roff_text(
                f"Every argument after it is a switch of {table['passes_switches_of']}"
                f" ({names}), read as {table['passes_switches_of']} reads it."
            )
        )
    return "\n".join(lines)


def write_man(table_path, template_path, out_path, version):
    table = load(table_path)
    page = Path(template_path).read_text(encoding="utf-8")
    for marker, text in (
        ("@SYNOPSIS@", synopsis(table)),
        ("@OPTIONS@", options_section(table)),
        ("@SUMMARY@", roff_text(table["summary"])),
        ("@VERSION@", version),
    ):
        if marker not in page and marker != "@VERSION@":
            raise SystemExit(f"{template_path}: no {marker}")
        page = page.replace(marker, text)
    Path(out_path).write_text(page, encoding="utf-8")


# --- bash -------------------------------------------------------------------


def shell_words(words):
    words = list(words)
    for word in words:
        if not re.fullmatch(r"[A-Za-z0-9_.,+-]+", word):
            raise SystemExit(f"word {word!r} needs quoting in a completion script")
    return " ".join(words)


def write_bash(table_path, out_path):
    table = load(table_path)
    program = table["program"]
    function = "_" + re.sub(r"\W", "_", program)
    lines = [
        f"# bash completion for {program}, made from its table of options",
        f"# (doc/man/{program}.toml) when the program was built.",
        "",
        f"{function}()",
        "{",
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=",
        "    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}",
        "    # --NAME=VALUE arrives as three words, '=' in the middle.",
        "    if [[ $cur == = ]]; then",
        "        prev=${COMP_WORDS[COMP_CWORD-1]}",
        "        cur=",
        "    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then",
        "        prev=${COMP_WORDS[COMP_CWORD-2]}",
        "    fi",
    ]
    if table.get("passes"):
        passed = shell_words(o["name"] for o in table["passes"])
        lines += [
            "    local i",
            "    for (( i = 1; i < COMP_CWORD; i++ )); do",
            "        if [[ ${COMP_WORDS[i]} == -- ]]; then",
            f"            COMPREPLY=( $(compgen -W '{passed}' -- \"$cur\") )",
            "            return",
            "        fi",
            "    done",
        ]
    valued = [o for o in table["option"] if "value" in o]
    if valued:
        lines.append("    case $prev in")
        for option in valued:
            if "choices" in option:
                action = f"COMPREPLY=( $(compgen -W '{shell_words(option['choices'])}' -- \"$cur\") )"
            elif option.get("complete") == "file":
                action = "compopt -o filenames 2>/dev/null; COMPREPLY=( $(compgen -f -- \"$cur\") )"
            else:
                action = "COMPREPLY=()"
            lines.append(f"        {option['name']}) {action}; return ;;")
        lines.append("    esac")
    lines += [
        f"    COMPREPLY=( $(compgen -W '{shell_words(offered_words(table))}' -- \"$cur\") )",
        "}",
        f"complete -F {function} {program}",
        "",
    ]
    Path(out_path).write_text("\n".join(lines), encoding="utf-8")


# --- zsh --------------------------------------------------------------------


def zsh_quote(text):
    """Text inside a single-quoted _arguments option entry: no brackets or colons."""
    text = text.replace("[", "(").replace("]", ")").replace(":", ",")
    return text.replace("'", "'\\''")


def write_zsh(table_path, out_path):
    table = load(table_path)
    program = table["program"]
    lines = [
        f"#compdef {program}",
        f"# zsh completion for {program}, made from its table of options",
        f"# (doc/man/{program}.toml) when the program was built.",
        "",
    ]
    if table.get("passes"):
        passed = shell_words(o["name"] for o in table["passes"])
        lines += [
            "# After '--' the words are switches of " + table["passes_switches_of"] + ".",
            "if (( ${words[(i)--]} < CURRENT )); then",
            f"    compadd -- {passed}",
            "    return",
            "fi",
        ]
    entries = []
    for option in table["option"]:
        name, text = option["name"], zsh_quote(brief(option))
        if "value" not in option:
            entries.append(f"'{name}[{text}]'")
            continue
        value = zsh_quote(option["value"])
        if "choices" in option:
            action = "(" + shell_words(option["choices"]) + ")"
        elif option.get("complete") == "file":
            action = "_files"
        else:
            action = " "
        entries.append(f"'{name}=[{text}]:{value}:{action}'")
    if table.get("passes"):
        entries.append(f"'--[the rest are switches of {table['passes_switches_of']}]'")
    lines.append("_arguments \\")
    lines += [f"    {entry} \\" for entry in entries[:-1]]
    lines.append(f"    {entries[-1]}")
    lines.append("")
    Path(out_path).write_text("\n".join(lines), encoding="utf-8")


def main(argv):
    if len(argv) >= 2 and argv[1] == "man" and len(argv) == 6:
        write_man(argv[2], argv[3], argv[4], argv[5])
    elif len(argv) == 4 and argv[1] == "bash":
        write_bash(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "zsh":
        write_zsh(argv[2], argv[3])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
