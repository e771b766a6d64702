#!/bin/sh
# Regenerates sample.ppt and sample.pptx from sample.json.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
gen="$here/../../scripts/deckgen"
python3 "$gen/make_ppt.py" "$here/sample.json" "$here/sample.ppt"
python3 "$gen/make_pptx.py" "$here/sample.json" "$here/sample.pptx"
