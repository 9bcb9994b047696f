# Sourced by scripts/web and scripts/bullet: fetches the Debian source packages of installed -dev packages
# with `apt-get source`, through a private apt configuration that adds deb-src lines for the system's own
# archives (the system's configuration is never changed).

# The source package and version that an installed package was built from ("bullet=3.24+dfsg-2").
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

# fetch_debian_sources WORK PKG...: the sources of the packages that PKG... were built from, unpacked under
# WORK/src. Messages start with $log_name.
fetch_debian_sources() {
  local work="$1"; shift
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src"
  local found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types: deb$/Types: deb deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
    found=1
  done
  if [ -s /etc/apt/sources.list ]; then
    grep -E '^\s*deb\s' /etc/apt/sources.list | sed 's/^\(\s*\)deb\s/\1deb-src /' >"$work/apt/sources.list.d/src.list" || true
    cp /etc/apt/sources.list "$work/apt/sources.list.d/bin.list"
    found=1
  fi
  [ "$found" = 1 ] || { echo "$log_name: no apt sources found under /etc/apt" >&2; exit 1; }
  cat >"$work/apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$work/apt/sources.list.d";
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt/cache";
CONF
  # As root, apt hands downloads to its _apt user, who cannot reach a folder under /root.
  [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$work/apt/apt.conf"
  local wanted=()
  for pkg in "$@"; do wanted+=("$(source_of "$pkg")"); done
  echo "$log_name: fetching the sources of ${wanted[*]}" >&2
  APT_CONFIG="$work/apt/apt.conf" apt-get update -qq
  (cd "$work/src" && APT_CONFIG="$work/apt/apt.conf" apt-get source -qq "${wanted[@]}" >"$work/apt-source.log" 2>&1) ||
    { cat "$work/apt-source.log" >&2; exit 1; }
}
