// The system's texts, each once: the Chinese text's UTF-8 form for people
// and tests, its GB2312 bytes for the screen, and the English text drawn in
// its place when the language is English (shell/language.h). A test checks
// that the two Chinese forms agree, and that every English text has glyphs.
// Below them, the texts of the 8x8 font, which both languages share. Every
// string the screens draw is one of these or data (tests/support/drawn_texts.h).
#pragma once

namespace shell {

namespace text {

struct Text {
    const char* utf8;
    const char* gb2312;
    int chars;            // Chinese characters in the text
    const char* english;  // printable ASCII, drawn in the Chinese text's place
};

inline constexpr Text kFile{"文件", "\xCE\xC4\xBC\xFE", 2, "File"};                 // menu: file
inline constexpr Text kEdit{"编辑", "\xB1\xE0\xBC\xAD", 2, "Edit"};                 // menu: edit
inline constexpr Text kTools{"工具", "\xB9\xA4\xBE\xDF", 2, "Tools"};               // menu: tools
inline constexpr Text kFind{"查找", "\xB2\xE9\xD5\xD2", 2, "Find"};                 // menu: find
inline constexpr Text kView{"视图", "\xCA\xD3\xCD\xBC", 2, "View"};                 // menu: view
inline constexpr Text kHelp{"帮助", "\xB0\xEF\xD6\xFA", 2, "Help"};                 // menu: help
inline constexpr Text kNew{"新建", "\xD0\xC2\xBD\xA8", 2, "New"};                   // new
inline constexpr Text kOpen{"打开", "\xB4\xF2\xBF\xAA", 2, "Open"};                 // open
inline constexpr Text kSave{"保存", "\xB1\xA3\xB4\xE6", 2, "Save"};                 // save
inline constexpr Text kSaveAs{"另存为", "\xC1\xED\xB4\xE6\xCE\xAA", 3, "Save as"};  // save as
inline constexpr Text kExit{"退出", "\xCD\xCB\xB3\xF6", 2, "Exit"};                 // exit
inline constexpr Text kInsert{"插入", "\xB2\xE5\xC8\xEB", 2, "Ins"};                // insert
inline constexpr Text kCut{"剪切", "\xBC\xF4\xC7\xD0", 2, "Cut"};                   // cut
inline constexpr Text kCopy{"复制", "\xB8\xB4\xD6\xC6", 2, "Copy"};                 // copy
inline constexpr Text kPaste{"粘贴", "\xD5\xB3\xCC\xF9", 2, "Paste"};               // paste
inline constexpr Text kDelete{"删除", "\xC9\xBE\xB3\xFD", 2, "Del"};                // delete
inline constexpr Text kRefresh{"刷新", "\xCB\xA2\xD0\xC2", 2, "Refresh"};           // refresh
inline constexpr Text kUndo{"还原", "\xBB\xB9\xD4\xAD", 2, "Undo"};                 // undo
inline constexpr Text kClearAll{"全部清除", "\xC8\xAB\xB2\xBF\xC7\xE5\xB3\xFD", 4,
                                "Clear"};                                  // clear all
inline constexpr Text kToTop{"到顶", "\xB5\xBD\xB6\xA5", 2, "Top"};        // to top
inline constexpr Text kToBottom{"到底", "\xB5\xBD\xB5\xD7", 2, "Bottom"};  // to bottom
inline constexpr Text kFindElement{"元件查找", "\xD4\xAA\xBC\xFE\xB2\xE9\xD5\xD2", 4,
                                   "Search"};  // find element
inline constexpr Text kLadderDiagram{"梯形图", "\xCC\xDD\xD0\xCE\xCD\xBC", 3,
                                     "Check"};  // ladder diagram (the check)
inline constexpr Text kInstructionList{"指令表", "\xD6\xB8\xC1\xEE\xB1\xED", 3,
                                       "IL list"};                     // instruction list
inline constexpr Text kRun{"运行", "\xD4\xCB\xD0\xD0", 2, "Run"};      // view menu: run mode
inline constexpr Text kStop{"停止", "\xCD\xA3\xD6\xB9", 2, "Stop"};    // view menu: back to editing
inline constexpr Text kAbout{"关于", "\xB9\xD8\xD3\xDA", 2, "About"};  // about
inline constexpr Text kPreviousPage{"上一页", "\xC9\xCF\xD2\xBB\xD2\xB3", 3,
                                    "Page up"};  // previous page
inline constexpr Text kNextPage{"下一页", "\xCF\xC2\xD2\xBB\xD2\xB3", 3, "Page down"};  // next page
inline constexpr Text kUp{"向上", "\xCF\xF2\xC9\xCF", 2, "Up"};                         // up
inline constexpr Text kDown{"向下", "\xCF\xF2\xCF\xC2", 2, "Down"};                     // down
inline constexpr Text kWelcome{"欢迎使用", "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3", 4,
                               "Welcome"};  // welcome
inline constexpr Text kPressAnyKey{"请按任意键继续",
                                   "\xC7\xEB\xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC\xBC\xCC\xD0\xF8", 7,
                                   "Press any key to continue"};  // press any key to continue
inline constexpr Text kEnterParameter{
    "请输入元件参数", "\xC7\xEB\xCA\xE4\xC8\xEB\xD4\xAA\xBC\xFE\xB2\xCE\xCA\xFD", 7,
    "Enter the element's operand"};  // status bar: enter the element's parameter
inline constexpr Text kBadElementName{"元件名设置错误",
                                      "\xD4\xAA\xBC\xFE\xC3\xFB\xC9\xE8\xD6\xC3\xB4\xED\xCE\xF3", 7,
                                      "Bad element name"};  // status bar: element name refused
inline constexpr Text kBadFileName{"文件名错误", "\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED\xCE\xF3", 5,
                                   "Bad file name"};  // file name error
inline constexpr Text kSavedToFile{"已保存到文件中",
                                   "\xD2\xD1\xB1\xA3\xB4\xE6\xB5\xBD\xCE\xC4\xBC\xFE\xD6\xD0", 7,
                                   "Saved to the file"};  // saved to the file
inline constexpr Text kSaveError{"保存错误", "\xB1\xA3\xB4\xE6\xB4\xED\xCE\xF3", 4,
                                 "Save error"};  // save error
inline constexpr Text kOperationInvalid{"操作无效", "\xB2\xD9\xD7\xF7\xCE\xDE\xD0\xA7", 4,
                                        "Operation not possible"};  // operation not possible
inline constexpr Text kInstructionError{"指令错误", "\xD6\xB8\xC1\xEE\xB4\xED\xCE\xF3", 4,
                                        "Instruction error"};  // instruction error
inline constexpr Text kInstructionsCorrect{"指令正确", "\xD6\xB8\xC1\xEE\xD5\xFD\xC8\xB7", 4,
                                           "Instructions correct"};  // instructions correct
inline constexpr Text kInvalidOperation{"无效操作", "\xCE\xDE\xD0\xA7\xB2\xD9\xD7\xF7", 4,
                                        "Invalid operation"};  // invalid operation
inline constexpr Text kOpenFileError{"打开文件错误",
                                     "\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xB4\xED\xCE\xF3", 6,
                                     "Cannot open the file"};  // cannot open the file
inline constexpr Text kFileFormatError{"文件格式错误",
                                       "\xCE\xC4\xBC\xFE\xB8\xF1\xCA\xBD\xB4\xED\xCE\xF3", 6,
                                       "File format error"};             // file contents refused
inline constexpr Text kOk{"确定", "\xC8\xB7\xB6\xA8", 2, "OK"};          // OK
inline constexpr Text kCancel{"取消", "\xC8\xA1\xCF\xFB", 2, "Cancel"};  // cancel
inline constexpr Text kElementParameterInput{"元件参数输入",
                                             "\xD4\xAA\xBC\xFE\xB2\xCE\xCA\xFD\xCA\xE4\xC8\xEB", 6,
                                             "Element parameters"};  // element parameter input
inline constexpr Text kElementName{"元件名", "\xD4\xAA\xBC\xFE\xC3\xFB", 3,
                                   "Name"};  // element name
inline constexpr Text kFileNameInput{"文件名输入", "\xCE\xC4\xBC\xFE\xC3\xFB\xCA\xE4\xC8\xEB", 5,
                                     "Enter a file name"};  // enter file name
inline constexpr Text kFileName{"文件名", "\xCE\xC4\xBC\xFE\xC3\xFB", 3, "File"};  // file name
inline constexpr Text kFindWhat{"查找内容", "\xB2\xE9\xD5\xD2\xC4\xDA\xC8\xDD", 4,
                                "Find what"};  // find what
inline constexpr Text kDiscardChanges{"程序未保存，是否放弃修改？",
                                      "\xB3\xCC\xD0\xF2\xCE\xB4\xB1\xA3\xB4\xE6\xA3\xAC\xCA\xC7"
                                      "\xB7\xF1\xB7\xC5\xC6\xFA\xD0\xDE\xB8\xC4\xA3\xBF",
                                      13,
                                      "Not saved. Discard the changes?"};  // not saved: discard?
inline constexpr Text kCheck{"检查", "\xBC\xEC\xB2\xE9", 2, "Check"};      // about: F7 checks

// Every text above, once; the test that checks them walks this list.
inline constexpr const Text* kAll[] = {
    &kFile,
    &kEdit,
    &kTools,
    &kFind,
    &kView,
    &kHelp,
    &kNew,
    &kOpen,
    &kSave,
    &kSaveAs,
    &kExit,
    &kInsert,
    &kCut,
    &kCopy,
    &kPaste,
    &kDelete,
    &kRefresh,
    &kUndo,
    &kClearAll,
    &kToTop,
    &kToBottom,
    &kFindElement,
    &kLadderDiagram,
    &kInstructionList,
    &kRun,
    &kStop,
    &kAbout,
    &kPreviousPage,
    &kNextPage,
    &kUp,
    &kDown,
    &kWelcome,
    &kPressAnyKey,
    &kEnterParameter,
    &kBadElementName,
    &kBadFileName,
    &kSavedToFile,
    &kSaveError,
    &kOperationInvalid,
    &kInstructionError,
    &kInstructionsCorrect,
    &kInvalidOperation,
    &kOpenFileError,
    &kFileFormatError,
    &kOk,
    &kCancel,
    &kElementParameterInput,
    &kElementName,
    &kFileNameInput,
    &kFileName,
    &kFindWhat,
    &kDiscardChanges,
    &kCheck,
};

// The texts of the 8x8 font: the same in both languages. A `%d` (`%lld`)
// stands for a number and a `%s` for another of these texts, or the version.
inline constexpr const char* kTitle = "QV/TAL-C";  // the title bar
inline constexpr const char* kLogoQv = "QV";       // welcome panel, large
inline constexpr const char* kLogoTal = "/TAL";    // welcome panel, beside it
inline constexpr const char* kCloseMark = "X";     // the close button
inline constexpr const char* kDeleteIcon = "DEL";  // the delete palette button
// The message boxes' captions.
inline constexpr const char* kAboutCaption = "ABOUT";
inline constexpr const char* kErrorCaption = "ERROR";
inline constexpr const char* kRightCaption = "RIGHT";
inline constexpr const char* kSaveOkCaption = "SAVE OK";
inline constexpr const char* kNotingCaption = "NOTING";
inline constexpr const char* kWarningCaption = "WARNING";
inline constexpr const char* kNoticeCaption = "notice";
inline constexpr const char* kNotSavedCaption = "NOT SAVED";
inline constexpr const char* kVersion = "ladder %s";         // about box, with LADDER_VERSION
inline constexpr const char* kRuleNumber = "ERROR NUM: %d";  // the check's broken rule
// The about box's keys.
inline constexpr const char* kRunKey = "F5";
inline constexpr const char* kCheckKey = "F7";
inline constexpr const char* kListKey = "F8";
// The parameter dialog's operand ranges and the box dialog's instruction words.
inline constexpr const char* kOperandHints[] = {"X000...377", "Y000...377", "M0...8255",
                                                "S0...999",   "T0...255",   "C0...255"};
inline constexpr const char* kBoxHints[] = {"END", "PLS", "PLF", "SET", "RET"};
// Run mode: a forced cell, the status line and its notes.
inline constexpr const char* kForcedOn = "F1";
inline constexpr const char* kForcedOff = "F0";
inline constexpr const char* kRunStatus = "%-5s scan %lld  t=%lldms   F5 edit  F6 %s";
inline constexpr const char* kRunning = "RUN";
inline constexpr const char* kPaused = "PAUSE";
inline constexpr const char* kRunningKeys = "pause";
inline constexpr const char* kPausedKeys = "step  F7 run";
inline constexpr const char* kEditingRefused =
    "editing is refused while running: F5 leaves run mode";
inline constexpr const char* kRefusedCell = "row %d col %d: %s";  // a run refused, for its box
// Why a program cannot run, by sim::Refusal::Reason after the checker's.
inline constexpr const char* kRefusalReasons[] = {
    "operand",  "coil on X",   "K1..K32767",  "parameter",
    "box word", "box operand", "END operand", "no operand",
};

// Every text of the 8x8 font above, once.
inline constexpr const char* kSmallAll[] = {
    kTitle,
    kLogoQv,
    kLogoTal,
    kCloseMark,
    kDeleteIcon,
    kAboutCaption,
    kErrorCaption,
    kRightCaption,
    kSaveOkCaption,
    kNotingCaption,
    kWarningCaption,
    kNoticeCaption,
    kNotSavedCaption,
    kVersion,
    kRuleNumber,
    kRunKey,
    kCheckKey,
    kListKey,
    kOperandHints[0],
    kOperandHints[1],
    kOperandHints[2],
    kOperandHints[3],
    kOperandHints[4],
    kOperandHints[5],
    kBoxHints[0],
    kBoxHints[1],
    kBoxHints[2],
    kBoxHints[3],
    kBoxHints[4],
    kForcedOn,
    kForcedOff,
    kRunStatus,
    kRunning,
    kPaused,
    kRunningKeys,
    kPausedKeys,
    kEditingRefused,
    kRefusedCell,
    kRefusalReasons[0],
    kRefusalReasons[1],
    kRefusalReasons[2],
    kRefusalReasons[3],
    kRefusalReasons[4],
    kRefusalReasons[5],
    kRefusalReasons[6],
    kRefusalReasons[7],
};

}  // namespace text

}  // namespace shell
