// MENUCMD: the nineteen commands behind the pull-down items. The menu that
// runs them repaints the work area and every cell once its pull-down closes.
#include "shell/menu_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/mouse_cursor.h"
#include "shell/instruction_table.h"
#include "il/checker.h"
#include "model/text_escape.h"
#include "platform/graphics.h"
#include "shell/edit_toolbar.h"
#include "shell/editor_exit.h"
#include "shell/start_screens.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/dialogs.h"

namespace {

constexpr std::int16_t kBoxLeft = 200;
constexpr std::int16_t kBoxTop = 150;

void message(const char* caption, const text::Hanzi& msg) {
    Msgbox(kBoxLeft, kBoxTop, caption, msg.gb2312, static_cast<std::int16_t>(msg.chars), 0);
}

void write_back(Grid worket, PRO_STATUES* pro_sts) {
    tetolk(pro_sts->head.get(), worket, pro_sts->tabley);
}

void load(Grid worket, PRO_STATUES* pro_sts) {
    lktote(pro_sts->head.get(), worket, pro_sts->tabley);
}

// A failed Open or Save also says on stderr which file and why, for the user
// who started the editor from a terminal.
void report_file(const char* filename, const std::string& reason) {
    std::fprintf(stderr, "ladder: %s: %s\n", escape_file_name(filename).c_str(), reason.c_str());
}

// Writes the program to `filename` and says how that went.
void save_and_report(const PRO_STATUES* pro_sts) {
    SaveFailure failure;
    if (savetofile(pro_sts->head.get(), pro_sts->filename, &failure) == 1) {
        message("SAVE OK", text::kSavedToFile);
    } else {
        report_file(pro_sts->filename, describe(failure));
        message("NOTING", text::kSaveError);
    }
}

bool has_file_name(const PRO_STATUES* pro_sts) {
    return pro_sts->filename[0] != '\0';
}

// `linklen` = the list's row count; a list may hold 32768 rows, one more
// than the 16-bit count holds. Returns the real count.
int count_rows(PRO_STATUES* pro_sts) {
    const int rows = linklen(pro_sts->head.get());
    pro_sts->linklen = static_cast<std::int16_t>(std::min(rows, 32767));
    return rows;
}

// Reads the file named by `filename` into the program, row 0 at the top of
// the view. A file that cannot be read or is refused leaves the program in
// memory as it was, names `previous_name` as its file again (a later Save
// must not overwrite the file just refused) and says why; false then.
bool read_named_file(Grid worket, PRO_STATUES* pro_sts, const char* previous_name) {
    ReadFailure failure;
    RowList rows = readfmfile(pro_sts->filename, &failure);
    if (!rows) {
        report_file(pro_sts->filename, describe(failure));
        const ReadError error = failure.error;
        std::memcpy(pro_sts->filename, previous_name, std::strlen(previous_name) + 1);
        const bool contents_refused = error == ReadError::empty ||
                                      error == ReadError::partial_record ||
                                      error == ReadError::too_many_rows;
        message("ERROR", contents_refused ? text::kFileFormatError : text::kOpenFileError);
        return false;
    }
    pro_sts->head = std::move(rows);
    pro_sts->tabley = 0;
    load(worket, pro_sts);
    return true;
}

}  // namespace

void FileNew(Grid worket, PRO_STATUES* pro_sts) {
    freelink(pro_sts->head.get());
    lktote(pro_sts->head.get(), worket, 0);
}

void FileOpen(Grid worket, PRO_STATUES* pro_sts) {
    char previous_name[sizeof pro_sts->filename];
    std::memcpy(previous_name, pro_sts->filename, sizeof previous_name);

    FileWin(kBoxLeft, kBoxTop, worket, pro_sts);
    if (!has_file_name(pro_sts)) {
        message("ERROR", text::kBadFileName);
        return;
    }
    read_named_file(worket, pro_sts, previous_name);
}

void OpenAtStart(const char* path, Grid worket, PRO_STATUES* pro_sts) {
    const std::size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof pro_sts->filename) {
        message("ERROR", text::kOpenFileError);
        return;
    }
    std::memcpy(pro_sts->filename, path, length + 1);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return;  // a new program, which Save creates there
    if (!read_named_file(worket, pro_sts, "")) return;
    count_rows(pro_sts);  // the paging bound is the row count taken at start-up
    MouseHide();
    reflash(worket, pro_sts);
    MouseShow();
}

void FileSave(Grid worket, PRO_STATUES* pro_sts) {
    if (!has_file_name(pro_sts)) {
        FileWin(kBoxLeft, kBoxTop, worket, pro_sts);
        return;
    }
    write_back(worket, pro_sts);
    save_and_report(pro_sts);
}

void FileSaas(Grid worket, PRO_STATUES* pro_sts) {
    write_back(worket, pro_sts);
    FileWin(kBoxLeft, kBoxTop, worket, pro_sts);
    if (!has_file_name(pro_sts)) {
        message("ERROR", text::kBadFileName);
        return;
    }
    save_and_report(pro_sts);
}

void FileExit(Grid, PRO_STATUES*) {
    OnEnd();
}

// The Edit menu does what the edit toolbar's buttons do.
void EditAdd(Grid worket, PRO_STATUES* pro_sts) {
    Ed_Edit(worket, pro_sts);
}
void EditCut(Grid worket, PRO_STATUES* pro_sts) {
    Ed_Cut(worket, pro_sts);
}
void EditCopy(Grid worket, PRO_STATUES* pro_sts) {
    Ed_Copy(worket, pro_sts);
}
void EditPaste(Grid worket, PRO_STATUES* pro_sts) {
    Ed_Paste(worket, pro_sts);
}
void EditDel(Grid worket, PRO_STATUES* pro_sts) {
    Ed_Del(worket, pro_sts);
}

void ToolReflh(Grid worket, PRO_STATUES* pro_sts) {
    MainWin2();
    reflash(worket, pro_sts);
}

void ToolUndo(Grid worket, PRO_STATUES* pro_sts) {
    tetote(pro_sts->oldworket, worket);
    write_back(worket, pro_sts);
}

void ToolClean(Grid worket, PRO_STATUES* pro_sts) {
    tetote(worket, pro_sts->oldworket);
    worketini(worket);
    write_back(worket, pro_sts);
}

void FindTp(Grid worket, PRO_STATUES* pro_sts) {
    pro_sts->tabley = 0;
    load(worket, pro_sts);
}

void FindBm(Grid worket, PRO_STATUES* pro_sts) {
    const int rows = count_rows(pro_sts);
    pro_sts->tabley = static_cast<std::int16_t>(std::max(rows - kGridRows, 0));
    load(worket, pro_sts);
}

void FindFind(Grid worket, PRO_STATUES* pro_sts) {
    FileWin2(kBoxLeft, kBoxTop, worket, pro_sts);
    FindElmt(pro_sts, pro_sts->find);
    // A hit in the last nine rows of a full list: the view stops at the
    // last top row and the cursor moves down onto the hit.
    if (pro_sts->tabley > kLastTopRow) {
        pro_sts->cur_y = static_cast<std::int16_t>(pro_sts->tabley - kLastTopRow);
        pro_sts->tabley = kLastTopRow;
    }
    load(worket, pro_sts);
    Draw_Et_S(pro_sts->cur_x, pro_sts->cur_y, worket[pro_sts->cur_x][pro_sts->cur_y]);
}

void ViewTixin(Grid, PRO_STATUES* pro_sts) {
    const int error_number = Debug(pro_sts);
    if (error_number == 0) {
        message("RIGHT", text::kInstructionsCorrect);
        return;
    }
    char errorinf[20];
    std::snprintf(errorinf, sizeof errorinf, "ERROR NUM: %d", error_number);
    setcolor(WHITE);
    outtextxy(17, 461, errorinf);
    setcolor(BLACK);
    message("ERROR", text::kInstructionError);
    SB_clear();
}

void ViewZiling(Grid worket, PRO_STATUES* pro_sts) {
    pro_sts->cmdtey = 0;
    pro_sts->tabley = 0;
    load(worket, pro_sts);
    conver(worket, pro_sts);
}

void HelpAbout(Grid, PRO_STATUES*) {}
