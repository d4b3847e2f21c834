#!/usr/bin/env bash
# Builds the Debian package build/karvex-fourier_<version>_<arch>.deb: the programs are built
# without tests or benchmarks, with Debian's compiler flags, in build-package/ (or
# $PACKAGE_BUILD_DIR), installed under /usr into a staging tree, and packed with dpkg-deb; the
# package's Depends come from dpkg-shlibdeps. lintian then checks the package; an error fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PACKAGE_BUILD_DIR:-$root/build-package}"
out="$root/build"
"$root/scripts/install-deps.sh"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" --parallel

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/debian/karvex-fourier"
umask 022
DESTDIR="$stage" cmake --install "$build" >/dev/null

name=karvex-fourier
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
doc="$stage/usr/share/doc/$name"
install -d "$doc"
install -m 644 "$root/packaging/copyright" "$doc/copyright"
gzip -9n <"$build/packaging/changelog" >"$doc/changelog.gz"
for page in "$stage"/usr/share/man/man1/*.1; do
  gzip -9n "$page"
done
# Debian ships programs stripped; the debugging symbols are not packaged.
for program in "$stage"/usr/bin/*; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
done

install -d "$stage/DEBIAN"
# dpkg-shlibdeps reads the source package's debian/control from the directory it runs in.
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" >"$work/debian/control"
programs=()
for program in "$stage"/usr/bin/*; do programs+=("-edebian/$name/usr/bin/${program##*/}"); done
shlibs="$(cd "$work" && dpkg-shlibdeps -O "${programs[@]}" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }
# Without a platform plugin Qt cannot open the window; libqt6gui6 only recommends it.
depends="$shlibs, qt6-qpa-plugins"
size="$(du -sk --apparent-size "$stage/usr" | cut -f1)"

sed -e "s/{{ARCHITECTURE}}/$arch/" -e "s/{{INSTALLED_SIZE}}/$size/" -e "s/{{DEPENDS}}/$depends/" \
  "$build/packaging/control" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
deb="$out/${name}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "Built $deb"
echo "Depends: $depends"
lintian --fail-on error --info "$deb"
