# --export-glsl's files open with what they take: after the #version line,
# each attribute and uniform the file declares, in its words, and the values
# the inspected square was drawn with. The reference compiler takes every
# file with its comment, in GLSL 1.10 and ES 1.00; the primary colour in it
# is the typed --colour to the last digit, and the colours are the bytes
# --inspect's readout gives the square (Cf unlit, Cc); a combining unit's
# scale is the square's. Unlit and lit, in every view.
source "$(dirname "$0")/lib.sh" "$@"

command -v glslangValidator >/dev/null || fail "no glslangValidator (apt-get install glslang-tools)"
start_xvfb 1024x768
prepare_run 'fullscreen = n\n'
run() { (cd "$WORK/run" && "$PROGRAM" "$@"); }

# The file's comment against its declarations and the readout; prints what
# disagrees, one line each, nothing when all agree.
disagreements() {
    python3 - "$@" <<'PYTHON'
import json, re, struct, sys

path, readout_path, typed_colour = sys.argv[1:4]
lines = open(path).read().split("\n")
readout = json.load(open(readout_path))
values = readout.get("values", {})

def as_float(number):
    return struct.unpack("f", struct.pack("f", float(number)))[0]

def channel_byte(number):
    # As the inspector makes a byte: the float times 255 in floats, rounded half up.
    clamped = min(max(as_float(number), 0.0), 1.0)
    return int(as_float(clamped * 255.0) + 0.5)

said = [line[5:] for line in lines[2:] if line.startswith("//   ")]
declared = [line[:-1] for line in lines if re.match(r"(attribute|uniform) ", line)]
named = [re.split(r";| = ", line)[0] for line in said if re.match(r"(attribute|uniform) ", line)]
if not lines[1].startswith("// What this shader takes"):
    print(f"line 2 is '{lines[1]}', not the comment's heading")
if named != declared:
    print(f"the comment names {named}, the file declares {declared}")
for line in said:
    match = re.match(r"uniform vec4 (\w+) = vec4\(([^)]*)\);", line)
    if line.startswith("uniform vec4") and not match:
        print(f"a colour without its value: {line}")
        continue
    if not match:
        continue
    name, numbers = match.group(1), match.group(2).split(", ")
    if name == "primaryColour":
        if ",".join(numbers) != typed_colour:
            print(f"primaryColour is ({', '.join(numbers)}), the square was drawn with --colour {typed_colour}")
        if readout["lit"]:
            print("a lit square's shader takes a primary colour")
        wanted = values.get("Cf")
    else:
        wanted = values.get("Cc")
    got = [channel_byte(number) for number in numbers]
    if wanted is not None and got != wanted:
        print(f"{name} ({', '.join(numbers)}) is the bytes {got}, the readout's are {wanted}")
scale = readout["square"].get("scale")
scales = [line for line in said if line.startswith("unit ")]
if path.endswith(".frag") and scale is not None:
    if not scales or not scales[0].startswith(f"unit 1's GL_RGB_SCALE {scale}.0 "):
        print(f"the square is drawn at scale {scale}, the comment says {scales}")
elif scales:
    print(f"scales said where the square has none: {scales}")
PYTHON
}

colour=0.5957,0.3333,0.1,0.7
squares=("combinations 403,178" "combinations 630,480" "grid 540,270" "grid 340,170" "combine 470,268"
         "combine 654,164")
files=0
for square in "${squares[@]}"; do
    read -r view at <<<"$square"
    for lighting in "" --lighting; do
        what="$view $at${lighting:+ lit}"
        folder="$WORK/glsl-$view-$at$lighting"
        # shellcheck disable=SC2086
        run --render "$WORK/frame.png" --inspect "$at" --view "$view" --colour "$colour" $lighting \
            --export-glsl "$folder" >"$WORK/readout.json" 2>"$WORK/err" ||
            fail "$what: status $?: $(cat "$WORK/err")"
        grep -q '"values"' "$WORK/readout.json" || fail "$what: no square's values read: $(cat "$WORK/readout.json")"
        for file in "$folder"/*; do
            case $file in
                *-es.*) version='#version 100' ;;
                *) version='#version 110' ;;
            esac
            [ "$(head -n1 "$file")" = "$version" ] || fail "$what: $file opens '$(head -n1 "$file")', not $version"
            glslangValidator "$file" >"$WORK/validator" 2>&1 ||
                fail "glslangValidator refuses $what $(basename "$file"): $(cat "$WORK/validator")"$'\n'"$(cat "$file")"
            wrong=$(disagreements "$file" "$WORK/readout.json" "$colour")
            [ -z "$wrong" ] || fail "$what $(basename "$file"): $wrong"$'\n'"$(head -n 12 "$file")"$'\n'"$(cat "$WORK/readout.json")"
            files=$(( files + 1 ))
        done
    done
done
[ "$files" -eq $(( ${#squares[@]} * 2 * 4 )) ] || fail "$files files checked, not $(( ${#squares[@]} * 8 ))"
pass "$files exported files: compiled with their comment, each input said with the square's values"
