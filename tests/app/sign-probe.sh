#!/usr/bin/env bash
# Signs a copy of the probe program with a throw-away self-signed certificate,
# for the hand-over test of signed programs.
# usage: sign-probe.sh PROBE.exe SIGNED.exe
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 -nodes \
  -subj "/CN=Hand-over test" 2>/dev/null
openssl pkcs12 -export -out "$work/cert.pfx" -inkey "$work/key.pem" -in "$work/cert.pem" -passout pass:
osslsigncode sign -pkcs12 "$work/cert.pfx" -h sha256 -in "$1" -out "$work/signed.exe" >/dev/null
mv "$work/signed.exe" "$2"
