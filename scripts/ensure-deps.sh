# Installs the Debian packages of scripts/packages.txt that are missing; sourced by ./run and ./test.
# Not root: prints the one command to run and stops, since nothing can be installed here.

ensure_deps() {
    local list
    list="$(dirname "${BASH_SOURCE[0]}")/packages.txt"
    local missing=()
    local pkg
    while IFS= read -r pkg || [ -n "$pkg" ]; do
        pkg="${pkg%%#*}"
        pkg="$(echo "$pkg" | tr -d '[:space:]')"
        [ -z "$pkg" ] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$list"
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "sudo apt-get install ${missing[*]}"
        exit 1
    fi
    apt-get update </dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}
