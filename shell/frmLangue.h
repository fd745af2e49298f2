#pragma once
#include "platform/fenetres.h"

struct DialogueFichierCommun;
class QLabel;

// The language dialog: shows the language in use and lets the navigator choose
// another file of the "Langues" folder, which the next start applies fully.
class frmLangue : public Fenetre
{
    Q_OBJECT
public:
    // The main window's common file dialog, shared with the logbook commands.
    explicit frmLangue(DialogueFichierCommun& CommonDialog1);

    void cmdChange_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    DialogueFichierCommun& CommonDialog1_;
    QLabel* lblLangue_;
};

// The name shown for a language setting: "Default", else the file's name
// without folder and extension, empty when the file does not exist.
QString nomLangue(const QString& fichier);
