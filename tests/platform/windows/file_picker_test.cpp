// The open dialog's options, read back from the system's own dialog.

#include "platform/win32/com_apartment.h"
#include "platform/win32/com_pointer.h"
#include "shell/win32/file_picker.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(FilePicker, AShortcutIsAnsweredAsItselfWhileAFolderPickerStaysAsItWas) {
    // Declared ahead of the loop so that each dialog pointer is gone before the apartment is.
    ComApartment apartment;
    for (PickerRequest request : {PickerRequest{false, false}, PickerRequest{false, true}, PickerRequest{true, false}}) {
        ComPointer<IFileOpenDialog> dialog;
        ASSERT_TRUE(SUCCEEDED(
            CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog, dialog.out())));
        set_picker_options(*dialog.get(), request);
        FILEOPENDIALOGOPTIONS flags = 0;
        ASSERT_TRUE(SUCCEEDED(dialog->GetOptions(&flags)));
        // With FOS_NODEREFERENCELINKS the dialog returns a .lnk file itself instead of what it
        // points to. A request for files must set it and a request for a folder must leave it
        // clear.
        EXPECT_EQ((flags & FOS_NODEREFERENCELINKS) != 0, !request.directory) << request.directory;
        EXPECT_EQ((flags & FOS_PICKFOLDERS) != 0, request.directory);
        EXPECT_EQ((flags & FOS_ALLOWMULTISELECT) != 0, request.multiple);
        // Required whatever was asked for, since a picked item without a file system path would be
        // no use as a target.
        EXPECT_NE(flags & FOS_FORCEFILESYSTEM, 0u);
    }
}

}  // namespace
}  // namespace ostavel
