/*
 * Provides the language dialog and nomLangue. The constructor lays out two captions, the boxed
 * current-language label and the OK and Change buttons, and Form_Load fills that label from the
 * global fichierLangue. cmdChange_Click opens the shared common file dialog on the languages
 * folder. It accepts only a readable file ending in ".lng", then sets fichierLangue, the label and
 * the ini file, and asks for a restart when the write succeeds. OK just closes the window.
 */
#include "shell/frmLangue.h"

#include "controls/apparence.h"
#include "navigation/initialisation.h"
#include "platform/lirefichier.h"
#include "platform/profil.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "texts/langue.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// The default setting is checked first, so it is named without looking at the disk. Otherwise the
// last four characters are cut from the file name, e.g. "Deutsch.lng" gives "Deutsch". qMin keeps
// a name shorter than four characters from being cut past its start; such a name gives an empty
// string.
QString nomLangue(const QString& fichier)
{
    if (fichier == LANGUE_PAR_DEFAUT)
        return QStringLiteral("Default");
    const QFileInfo info(fichier);
    if (!info.exists())
        return QString();
    return info.fileName().chopped(qMin<qsizetype>(4, info.fileName().size()));
}

frmLangue::frmLangue(DialogueFichierCommun& CommonDialog1) : CommonDialog1_(CommonDialog1)
{
    setObjectName(QStringLiteral("frmLangue"));
    definirEnfantMdi(false);
    setWindowTitle(QStringLiteral("Set language"));
    appliquerFondNoir(this);

    auto* grille = new QGridLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("Current Language :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* Label2 = new QLabel(QStringLiteral("Langage actuel :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblLangue_ = new QLabel(QStringLiteral("Default"), this);
    lblLangue_->setObjectName(QStringLiteral("lblLangue"));
    lblLangue_->setFrameShape(QFrame::Box);
    lblLangue_->setStyleSheet(QStringLiteral("color: yellow;"));
    lblLangue_->setMinimumWidth(140);

    QPushButton* cmdOK = bouton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), RoleBouton::Valider);
    QFont gras = cmdOK->font();
    gras.setBold(true);
    cmdOK->setFont(gras);
    QPushButton* cmdChange = bouton(this, QStringLiteral("cmdChange"), QStringLiteral("Change Changer"), RoleBouton::Abandon);

    grille->addWidget(Label1, 0, 0);
    grille->addWidget(Label2, 1, 0);
    // The label spans both rows, beside the English and the French caption.
    grille->addWidget(lblLangue_, 0, 1, 2, 1);
    grille->addWidget(cmdOK, 2, 0);
    grille->addWidget(cmdChange, 2, 1);

    connect(cmdOK, &QPushButton::clicked, this, &frmLangue::cmdOK_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmLangue::cmdChange_Click);
}

void frmLangue::Form_Load()
{
    lblLangue_->setText(nomLangue(fichierLangue));
}

void frmLangue::cmdChange_Click()
{
    const QString dossier = dossierLangues(dossierProgramme());
    CommonDialog1_.filtre = QStringLiteral("Tous fichiers (*.*)|*.*|Language Files (*.lng)|*.lng");
    CommonDialog1_.entreeFiltre = 1;
    CommonDialog1_.dossier = dossier;
    CommonDialog1_.nom = QDir(dossier).filePath(QStringLiteral("*.lng"));
    const std::optional<QString> choisi = CommonDialog1_.ouvrir();
    // A cancelled dialog changes nothing.
    if (!choisi)
        return;
    // Any other file would blank every later window's texts and messages.
    if (!choisi->endsWith(QStringLiteral(".lng")))
        return;
    // An unreadable file is reported and the language in use stays as it was.
    if (const std::optional<QString> raison = profilIllisible(*choisi)) {
        messageProgramme(messageOuvertureImpossible(*choisi, *raison), BoutonsMessage::Ok, IconeMessage::Avertissement);
        return;
    }
    // The global changes at once, but the texts already loaded stay until the next start.
    fichierLangue = *choisi;
    lblLangue_->setText(nomLangue(*choisi));
    // A failed write has said so already: the choice will not survive a restart.
    if (ecrireLangue(fichierIni(), *choisi))
        messageProgramme(QStringLiteral("Restart Stellavigant to update the language"));
}

void frmLangue::cmdOK_Click()
{
    fermer();
}
