#!/usr/bin/env bash
# Starts BIVORA against the demo hotel (tests/fixtures/demo_hotel) served on 127.0.0.1, signed in as a
# user of the role given (admin when none): admin, directeur, receptionniste, caissier, housekeeping,
# restauration, pressing, loisirs or promoteur. Further arguments go to the application.
# The workstation's own preferences are left alone: the demo keeps its own in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
role=${1:-admin}
[ $# -gt 0 ] && shift

bash scripts/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja "${launcher[@]}" -DBIVORA_TESTS=ON >/dev/null
cmake --build build --target bivora bivora_demo_server

demo=$(mktemp -d)
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$demo"
}
trap stop EXIT
export XDG_CONFIG_HOME="$demo/config"

# The server picks a free port, opens the session of the role in the demo's preferences, then prints
# its address; its request log goes to the terminal.
build/tests/bivora_demo_server --connecter "$role" >"$demo/adresse" 2> >(sed -u 's/^/[démo] /' >&2) &
server=$!
until [ -s "$demo/adresse" ]; do
    kill -0 "$server" 2>/dev/null || { echo "Le serveur de démonstration s'est arrêté." >&2; exit 1; }
    sleep 0.1
done
url=$(head -n 1 "$demo/adresse")
echo "Hôtel de démonstration sur $url, session « $role » ; tous les comptes ont le mot de passe « demo »."
build/src/bivora --server-url "$url" "$@"
