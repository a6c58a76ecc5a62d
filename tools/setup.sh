# Shared by ./play and ./test: install missing Debian packages, then configure and build.
# Usage (sourced, with PALOMIR_ROOT set to the checkout):
#   palomir_need_packages PACKAGE...     installs those not yet installed (sudo when not root)
#   palomir_build BUILD_DIR CMAKE_ARG... configures BUILD_DIR and builds it on every core
# PALOMIR_BASE_PACKAGES lists what every build needs.
palomir_need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

PALOMIR_BASE_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libepoxy-dev libglm-dev nlohmann-json3-dev
  libstb-dev libssl-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)

palomir_build() {
  local dir="$1"; shift
  cmake -S "$PALOMIR_ROOT" -B "$dir" "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$(nproc)" || return 1
}
