// ladder-cli icon OUT.png [SIZE]: the program's icon, the contact as the
// element palette shows it: the middle square of palette button 0's face,
// drawn by the editor's own draw_palette and draw_palette_icon, each pixel enlarged to a
// block of SIZE / 12 by SIZE / 12. The button's grey face is left transparent,
// so the contact stands on the desktop's own background.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/commands.h"
#include "console/screen_session.h"
#include "model/text_escape.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "shell/start_screens.h"
#include "shell/texts.h"

namespace cli {

namespace {

// Palette button 0 spans x 7..36, y 48..63; inside its bevel the face is
// x 9..34, y 50..61, and the contact sits in its middle.
constexpr int kCropSide = 12;
constexpr int kCropLeft = 9 + (26 - kCropSide) / 2;
constexpr int kCropTop = 50;
constexpr int kDefaultSize = 48;

// SIZE: a whole multiple of the crop's side.
bool read_size(const char* text, int* size) {
    if (text == nullptr) {
        *size = kDefaultSize;
        return true;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < kCropSide || value > 1200 || value % kCropSide != 0) return false;
    *size = static_cast<int>(value);
    return true;
}

int run_icon(char* const* operands) {
    int size = 0;
    if (!read_size(operands[1], &size)) {
        return report_wrong_call("icon: SIZE is a multiple of " + std::to_string(kCropSide) +
                                 " from " + std::to_string(kCropSide) + " to 1200, not '" +
                                 model::escape_file_name(operands[1]) + "'");
    }
    console::start_graphics(shell::text::kTitle);
    shell::draw_editing_screen();
    const bool written = write_binary_output(operands[0], [&](std::FILE* out) {
        return platform::scripted::write_png(out, kCropLeft, kCropTop, kCropSide, kCropSide,
                                             size / kCropSide, LIGHTGRAY);
    });
    return written ? kExitDone : kExitFailure;
}

}  // namespace

const Command kIconCommand = {
    .name = "icon",
    .operands = "OUT.png [SIZE]",
    .operand_count = 1,
    .summary = "draw the palette's contact as a SIZE x SIZE PNG icon (48)",
    .run = run_icon,
    .optional_operands = 1,
};

}  // namespace cli
