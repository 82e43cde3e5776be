// The system's Chinese texts, each once: its UTF-8 form for people and
// tests, its GB2312 bytes for the screen. A test checks that the two agree.
#pragma once

namespace shell {

namespace text {

// The title bar's text.
inline constexpr const char* kTitle = "QV/TAL-C";

struct Hanzi {
    const char* utf8;
    const char* gb2312;
    int chars;  // Chinese characters in the text
};

inline constexpr Hanzi kFile{"文件", "\xCE\xC4\xBC\xFE", 2};                          // menu: file
inline constexpr Hanzi kEdit{"编辑", "\xB1\xE0\xBC\xAD", 2};                          // menu: edit
inline constexpr Hanzi kTools{"工具", "\xB9\xA4\xBE\xDF", 2};                         // menu: tools
inline constexpr Hanzi kFind{"查找", "\xB2\xE9\xD5\xD2", 2};                          // menu: find
inline constexpr Hanzi kView{"视图", "\xCA\xD3\xCD\xBC", 2};                          // menu: view
inline constexpr Hanzi kHelp{"帮助", "\xB0\xEF\xD6\xFA", 2};                          // menu: help
inline constexpr Hanzi kNew{"新建", "\xD0\xC2\xBD\xA8", 2};                           // new
inline constexpr Hanzi kOpen{"打开", "\xB4\xF2\xBF\xAA", 2};                          // open
inline constexpr Hanzi kSave{"保存", "\xB1\xA3\xB4\xE6", 2};                          // save
inline constexpr Hanzi kSaveAs{"另存为", "\xC1\xED\xB4\xE6\xCE\xAA", 3};              // save as
inline constexpr Hanzi kExit{"退出", "\xCD\xCB\xB3\xF6", 2};                          // exit
inline constexpr Hanzi kInsert{"插入", "\xB2\xE5\xC8\xEB", 2};                        // insert
inline constexpr Hanzi kCut{"剪切", "\xBC\xF4\xC7\xD0", 2};                           // cut
inline constexpr Hanzi kCopy{"复制", "\xB8\xB4\xD6\xC6", 2};                          // copy
inline constexpr Hanzi kPaste{"粘贴", "\xD5\xB3\xCC\xF9", 2};                         // paste
inline constexpr Hanzi kDelete{"删除", "\xC9\xBE\xB3\xFD", 2};                        // delete
inline constexpr Hanzi kRefresh{"刷新", "\xCB\xA2\xD0\xC2", 2};                       // refresh
inline constexpr Hanzi kUndo{"还原", "\xBB\xB9\xD4\xAD", 2};                          // undo
inline constexpr Hanzi kClearAll{"全部清除", "\xC8\xAB\xB2\xBF\xC7\xE5\xB3\xFD", 4};  // clear all
inline constexpr Hanzi kToTop{"到顶", "\xB5\xBD\xB6\xA5", 2};                         // to top
inline constexpr Hanzi kToBottom{"到底", "\xB5\xBD\xB5\xD7", 2};                      // to bottom
inline constexpr Hanzi kFindElement{"元件查找", "\xD4\xAA\xBC\xFE\xB2\xE9\xD5\xD2",
                                    4};  // find element
inline constexpr Hanzi kLadderDiagram{"梯形图", "\xCC\xDD\xD0\xCE\xCD\xBC",
                                      3};  // ladder diagram (the check)
inline constexpr Hanzi kInstructionList{"指令表", "\xD6\xB8\xC1\xEE\xB1\xED",
                                        3};                                     // instruction list
inline constexpr Hanzi kAbout{"关于", "\xB9\xD8\xD3\xDA", 2};                   // about
inline constexpr Hanzi kPreviousPage{"上一页", "\xC9\xCF\xD2\xBB\xD2\xB3", 3};  // previous page
inline constexpr Hanzi kNextPage{"下一页", "\xCF\xC2\xD2\xBB\xD2\xB3", 3};      // next page
inline constexpr Hanzi kUp{"向上", "\xCF\xF2\xC9\xCF", 2};                      // up
inline constexpr Hanzi kDown{"向下", "\xCF\xF2\xCF\xC2", 2};                    // down
inline constexpr Hanzi kWelcome{"欢迎使用", "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3", 4};  // welcome
inline constexpr Hanzi kPressAnyKey{"请按任意键继续",
                                    "\xC7\xEB\xB0\xB4\xC8\xCE\xD2\xE2\xBC\xFC\xBC\xCC\xD0\xF8",
                                    7};  // press any key to continue
inline constexpr Hanzi kEnterParameter{"请输入元件参数",
                                       "\xC7\xEB\xCA\xE4\xC8\xEB\xD4\xAA\xBC\xFE\xB2\xCE\xCA\xFD",
                                       7};  // status bar: enter the element's parameter
inline constexpr Hanzi kBadElementName{"元件名设置错误",
                                       "\xD4\xAA\xBC\xFE\xC3\xFB\xC9\xE8\xD6\xC3\xB4\xED\xCE\xF3",
                                       7};  // status bar: element name refused
inline constexpr Hanzi kBadFileName{"文件名错误", "\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED\xCE\xF3",
                                    5};  // file name error
inline constexpr Hanzi kSavedToFile{"已保存到文件中",
                                    "\xD2\xD1\xB1\xA3\xB4\xE6\xB5\xBD\xCE\xC4\xBC\xFE\xD6\xD0",
                                    7};  // saved to the file
inline constexpr Hanzi kSaveError{"保存错误", "\xB1\xA3\xB4\xE6\xB4\xED\xCE\xF3", 4};  // save error
inline constexpr Hanzi kOperationInvalid{"操作无效", "\xB2\xD9\xD7\xF7\xCE\xDE\xD0\xA7",
                                         4};  // operation not possible
inline constexpr Hanzi kInstructionError{"指令错误", "\xD6\xB8\xC1\xEE\xB4\xED\xCE\xF3",
                                         4};  // instruction error
inline constexpr Hanzi kInstructionsCorrect{"指令正确", "\xD6\xB8\xC1\xEE\xD5\xFD\xC8\xB7",
                                            4};  // instructions correct
inline constexpr Hanzi kInvalidOperation{"无效操作", "\xCE\xDE\xD0\xA7\xB2\xD9\xD7\xF7",
                                         4};  // invalid operation
inline constexpr Hanzi kOpenFileError{
    "打开文件错误", "\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xB4\xED\xCE\xF3", 6};  // cannot open the file
inline constexpr Hanzi kFileFormatError{"文件格式错误",
                                        "\xCE\xC4\xBC\xFE\xB8\xF1\xCA\xBD\xB4\xED\xCE\xF3",
                                        6};                     // file contents refused
inline constexpr Hanzi kOk{"确定", "\xC8\xB7\xB6\xA8", 2};      // OK
inline constexpr Hanzi kCancel{"取消", "\xC8\xA1\xCF\xFB", 2};  // cancel
inline constexpr Hanzi kElementParameterInput{"元件参数输入",
                                              "\xD4\xAA\xBC\xFE\xB2\xCE\xCA\xFD\xCA\xE4\xC8\xEB",
                                              6};  // element parameter input
inline constexpr Hanzi kElementName{"元件名", "\xD4\xAA\xBC\xFE\xC3\xFB", 3};  // element name
inline constexpr Hanzi kFileNameInput{"文件名输入", "\xCE\xC4\xBC\xFE\xC3\xFB\xCA\xE4\xC8\xEB",
                                      5};                                   // enter file name
inline constexpr Hanzi kFileName{"文件名", "\xCE\xC4\xBC\xFE\xC3\xFB", 3};  // file name
inline constexpr Hanzi kFindWhat{"查找内容", "\xB2\xE9\xD5\xD2\xC4\xDA\xC8\xDD", 4};  // find what
inline constexpr Hanzi kDiscardChanges{"程序未保存，是否放弃修改？",
                                       "\xB3\xCC\xD0\xF2\xCE\xB4\xB1\xA3\xB4\xE6\xA3\xAC\xCA\xC7"
                                       "\xB7\xF1\xB7\xC5\xC6\xFA\xD0\xDE\xB8\xC4\xA3\xBF",
                                       13};                    // not saved: discard the changes?
inline constexpr Hanzi kRun{"运行", "\xD4\xCB\xD0\xD0", 2};    // about: F5 runs
inline constexpr Hanzi kCheck{"检查", "\xBC\xEC\xB2\xE9", 2};  // about: F7 checks

// Every text above, once; the test that checks them walks this list.
inline constexpr const Hanzi* kAll[] = {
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
    &kRun,
    &kCheck,
};

}  // namespace text

}  // namespace shell
