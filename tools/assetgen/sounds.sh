#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
#
# Makes the sound clips: the five misère words, the countdown beep and the cuckoo call.
# Every clip is 16-bit PCM, mono, 22050 Hz, trimmed and normalised to -3 dBFS.
# Needs espeak-ng and sox; -R keeps the dither repeatable, so a rerun gives the same files.
# Usage: sounds.sh [OUTPUT_DIR]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../../assets/sounds"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fmt="-r 22050 -c 1 -b 16 -e signed-integer"

# Speaks one Russian word, cuts the silence at both ends and leaves a few ms of fade.
word() {
    espeak-ng -v ru -s 150 -p 45 -w "$tmp/raw.wav" "$2"
    sox -R "$tmp/raw.wav" "$tmp/cut.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
    sox -R "$tmp/cut.wav" $fmt "$out/$1.wav" fade t 0.005 0 0.02 rate -v 22050 channels 1 gain -n -3
}

word waggon "вагон"
word perron "перрон"
word postoj "постой"
word tundra "тундра"
word train "поезд"

# Countdown beep: 120 ms of 880 Hz with soft edges.
sox -R -n $fmt "$out/beep.wav" synth 0.12 sine 880 fade h 0.015 0.12 0.04 gain -n -3

# Cuckoo call: two falling tones with a short pause, a touch of the octave for body.
sox -R -n $fmt "$tmp/ku1.wav" synth 0.25 sine 750 sine 1500 remix 1v0.85,2v0.15 \
    fade h 0.03 0.25 0.12
sox -R -n $fmt "$tmp/gap.wav" trim 0 0.08
sox -R -n $fmt "$tmp/ku2.wav" synth 0.25 sine 600 sine 1200 remix 1v0.85,2v0.15 \
    fade h 0.03 0.25 0.12
sox -R "$tmp/ku1.wav" "$tmp/gap.wav" "$tmp/ku2.wav" $fmt "$out/kuku.wav" gain -n -3
