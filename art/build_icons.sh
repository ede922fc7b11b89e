#!/bin/sh
# Copies the hand-drawn vector icons into the application's asset folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dest="$here/../app/assets/images"
mkdir -p "$dest/vistrel_icon"
cp "$here"/icons/*.svg "$dest/"
cp "$here"/icons/vistrel_icon/*.svg "$dest/vistrel_icon/"
