#!/usr/bin/env bash
# Installs every Debian package the build and the tests need.
# Each part of the tree lists its packages in scripts/packages.d/*.txt (one per line, '#' comments);
# the browser tests' npm packages are in tests/web/browser/package.json.
# Idempotent and non-interactive; waits for the dpkg lock instead of failing on it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(cat "$here"/packages.d/*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  lock=(-o DPkg::Lock::Timeout=900)
  $sudo apt-get "${lock[@]}" update -q
  $sudo apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, from the npm registry at the locked version.
# Without Node.js the browser tests skip; they say so.
browser="$here/../tests/web/browser"
version_of() { (cd "$browser" && node -p "require('./$1')$2" 2>/dev/null) || true; }
if command -v npm >/dev/null &&
  [ "$(version_of node_modules/playwright-core/package.json .version)" != \
    "$(version_of package-lock.json ".packages['node_modules/playwright-core'].version")" ]; then
  (cd "$browser" && npm ci --no-audit --no-fund --loglevel=error) ||
    echo "install-deps: npm could not install playwright-core; the browser tests will skip" >&2
fi
