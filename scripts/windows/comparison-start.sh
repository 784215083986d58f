# The start the Linux-against-Windows comparisons share, sourced with their
# four arguments (LINUX WINDOWS WINEPREFIX WORK_FOLDER) after `usage` is set
# to their usage line: sets here (the comparison scripts' folder), linux,
# windows, prefix and work (WORK_FOLDER as an absolute path, made when
# missing, emptied).
if [ $# -ne 4 ]; then
  echo "usage: $usage" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
linux=$1 windows=$2 prefix=$3
work=$(mkdir -p "$4" && cd "$4" && pwd)
rm -rf "${work:?}"/*
