# bash completion for zyvtool.
# The commands, their arguments and options are read from "zyvtool --help" of the program being
# completed, so that the completion follows the program and needs no list of its own.

# Prints one line per command of the help text on standard input: the name, a TAB, the usage
# ("zyvtool NAME ARGS [--option VALUE]...", continuation lines joined).
_zyvtool_verwendung()
{
    local zeile name="" text=""
    while IFS= read -r zeile; do
        if [[ $zeile =~ ^zyvtool\ ([a-z][a-z0-9-]*)(\ |$) ]]; then
            [[ -n $name ]] && printf '%s\t%s\n' "$name" "$text"
            name=${BASH_REMATCH[1]} text=$zeile
        elif [[ -n $name && $zeile =~ ^\ +(\[.*) ]]; then
            text+=" ${BASH_REMATCH[1]}"
        elif [[ -n $name ]]; then
            printf '%s\t%s\n' "$name" "$text"
            name=""
        fi
    done
    [[ -n $name ]] && printf '%s\t%s\n' "$name" "$text"
    return 0
}

# Completes a file name for an argument of the usage: LOG a log, GPX a GPS track, FILE a
# multi-point file, OUT.png (OUT.svg|OUT.pdf, OUT.csv|-) the extensions it names; any other
# placeholder any file. Folders are always offered; when no file has a wanted extension, every
# file is.
_zyvtool_dateien()
{
    local platz=$1 cur=$2 rest f e
    local -a endungen=() dateien=() passend=()
    case $platz in
        LOG) endungen=(txt) ;;
        GPX) endungen=(gpx) ;;
        FILE) endungen=(4pm 6pm 9pm) ;;
        *)
            rest=$platz
            while [[ $rest =~ [.|,{]([a-z0-9]+) ]]; do
                endungen+=("${BASH_REMATCH[1]}")
                rest=${rest#*"${BASH_REMATCH[0]}"}
            done
            ;;
    esac
    compopt -o filenames 2>/dev/null
    mapfile -t dateien < <(compgen -f -- "$cur")
    if ((${#endungen[@]} == 0)); then
        COMPREPLY=("${dateien[@]}")
        return 0
    fi
    for f in "${dateien[@]}"; do
        if [[ -d $f ]]; then
            COMPREPLY+=("$f")
            continue
        fi
        for e in "${endungen[@]}"; do
            if [[ ${f,,} == *."$e" ]]; then
                passend+=("$f")
                break
            fi
        done
    done
    if ((${#passend[@]})); then
        COMPREPLY+=("${passend[@]}")
    else
        COMPREPLY=("${dateien[@]}")
    fi
    return 0
}

_zyvtool()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local hilfe name text i n w
    COMPREPLY=()
    hilfe=$("${COMP_WORDS[0]}" --help 2>/dev/null) || return 0

    local -A verwendung=()
    while IFS=$'\t' read -r name text; do
        verwendung[$name]=$text
    done < <(_zyvtool_verwendung <<<"$hilfe")

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "${!verwendung[*]} --help --version" -- "$cur")
        return 0
    fi
    text=${verwendung[${COMP_WORDS[1]}]-}
    [[ -n $text ]] || return 0

    # The options: "[--name VALUE]" takes a value ("a|b|c" lists the choices), "[--flag]" none;
    # --help shows the command's help.
    local -A wert=()
    local rest=$text
    while [[ $rest =~ \[(--[A-Za-z0-9-]+)([^]]*)\] ]]; do
        w=${BASH_REMATCH[2]}
        wert[${BASH_REMATCH[1]}]=${w# }
        rest=${rest#*"${BASH_REMATCH[0]}"}
    done

    if [[ -n $prev && -n ${wert[$prev]-} ]]; then
        w=${wert[$prev]}
        [[ $w == *"|"* ]] && mapfile -t COMPREPLY < <(compgen -W "${w//|/ }" -- "$cur")
        return 0
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${!wert[*]} --help" -- "$cur")
        return 0
    fi

    # The arguments: the words of the usage outside brackets, after "zyvtool NAME".
    rest=$text
    while [[ $rest =~ \[[^]]*\] ]]; do
        rest=${rest/"${BASH_REMATCH[0]}"/}
    done
    local -a stellen
    read -r -a stellen <<<"$rest"
    n=0
    for ((i = 2; i < COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        if [[ $w == --* ]]; then
            [[ -n ${wert[$w]-} ]] && i=$((i + 1))
            continue
        fi
        n=$((n + 1))
    done
    [[ -n ${stellen[n + 2]-} ]] && _zyvtool_dateien "${stellen[n + 2]}" "$cur"
    return 0
}

complete -F _zyvtool zyvtool
