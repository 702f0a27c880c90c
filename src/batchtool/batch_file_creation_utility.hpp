#pragma once
// The Tools menu's Batch File Creation Utility: four framed steps (drive,
// folder, program with its parameters, batch file name); OK writes the batch
// file into the Step 2 folder, records its path and hands over to the
// confirmation. The entries live only in the text boxes: every opening
// starts empty, and nothing is read from the store.
#include <string>

#include "batchtool/batch_file.hpp"
#include "forms/forms.hpp"
#include "ui/dialog.hpp"

namespace brindlemoor {

class BatchFileCreationUtility : public Dialog {
public:
    BatchFileCreationUtility();

    forms::Ctl<forms::Label> lblDirections{this, "lblDirections"};
    forms::Ctl<forms::Frame> Frame1{this, "Frame1"};
    forms::Ctl<forms::Frame> Frame2{this, "Frame2"};
    forms::Ctl<forms::Frame> Frame3{this, "Frame3"};
    forms::Ctl<forms::Frame> Frame4{this, "Frame4"};
    forms::Ctl<forms::Label> lblDrive{this, "lblDrive"};
    forms::Ctl<forms::Label> lblDirectory{this, "lblDirectory"};
    forms::Ctl<forms::Label> lblExe{this, "lblExe"};
    forms::Ctl<forms::Label> lblDirectorySave{this, "lblDirectorySave"};
    forms::Ctl<forms::Label> InformationLabel{this, "InformationLabel"};
    forms::Ctl<forms::Label> Label1{this, "Label1"};
    forms::Ctl<forms::TextBox> txtDrive{this, "txtDrive"};
    forms::Ctl<forms::TextBox> txtDirectory{this, "txtDirectory"};
    forms::Ctl<forms::TextBox> txtExe{this, "txtExe"};
    forms::Ctl<forms::TextBox> txtDirectorySave{this, "txtDirectorySave"};
    forms::Ctl<forms::CommandButton> cmdBrowse{this, "cmdBrowse"};
    forms::Ctl<forms::CommandButton> cmdBrowse2{this, "cmdBrowse2"};
    forms::Ctl<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ctl<forms::CommandButton> cmdExit{this, "cmdExit"};

protected:
    void layout(forms::Layout& l) override;

private:
    void cmdBrowse_Click();
    void cmdBrowse2_Click();
    void cmdOK_Click();
    void cmdExit_Click();

    void WriteBatchFile();
};

}  // namespace brindlemoor
