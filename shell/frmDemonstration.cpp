/*
 * Runs a four-step demonstration one step per click of its Bien button: open the demonstration
 * list, add its computed point to the logbook, show the sheet centred on that point, then draw the
 * height curves. Whether a step is done is held only by whether its red to-do label is hidden, so
 * etapeSuivante reads the progress back from the labels. A step that fails leaves its label shown
 * and is tried again on the next click. pointAjoute_ carries the point added in step 1 over to
 * step 2. Once every step is done, the next click or Cancel shows all the labels again and hides
 * the window.
 */
#include "shell/frmDemonstration.h"

#include "controls/apparence.h"
#include "controls/modeedition.h"
#include "fix/frmPointAstro.h"
#include "platform/drapeaux.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "navigation/Journal.h"
#include "sheet/frmCanevas.h"
#include "logbook/frmJournal.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a label in the given colour, white by default.
QLabel* ligne(QWidget* parent, const QString& texte, const QColor& couleur = Qt::white)
{
    auto* l = new QLabel(texte, parent);
    colorerTexte(l, couleur);
    return l;
}

// Indexed by step number, in the same order as the cases of cmdBien_Click; each array needs
// exactly ETAPES_DEMONSTRATION entries.
const char* const aFaire[ETAPES_DEMONSTRATION] = {
    "Ouvrir le fichier de démonstration ;",
    "ajouter le point calculé au journal ;",
    "afficher le canevas et le centrer sur le point calculé ;",
    "afficher les courbes de hauteur.",
};
const char* const faites[ETAPES_DEMONSTRATION] = {
    "Le fichier de démonstration est ouvert ;",
    "le point calculé est ajouté au journal ;",
    "le canevas est affiché et centré sur le point calculé ;",
    "les courbes de hauteur sont affichées.",
};

} // namespace

// The demonstration list sits under the program folder, in demo/demo.ast.
QString cheminListeDemonstration()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("demo/demo.ast"));
}

frmDemonstration::frmDemonstration()
{
    setObjectName(QStringLiteral("frmDemonstration"));
    setWindowTitle(QStringLiteral("Démonstration"));
    definirBordureFixe(false);
    appliquerFondNoir(this);

    auto* disposition = new QVBoxLayout(this);
    disposition->setSpacing(2);
    for (const char* texte : {"Cette démonstration est automatique, elle va exécuter",
                              "les opérations suivantes une à une chaque fois que",
                              "vous cliquerez sur le bouton \"Bien\" en bas de la fenêtre."})
        disposition->addWidget(ligne(this, QString::fromUtf8(texte)));
    disposition->addSpacing(8);
    disposition->addWidget(ligne(this, QStringLiteral("Attention, la liste de hauteur actuelle sera effacée.")));
    disposition->addWidget(ligne(this, QStringLiteral("Le point calculé sera ajouté au journal ouvert,")));
    disposition->addWidget(ligne(this, QStringLiteral("ou à un nouveau journal si aucun n'est ouvert.")));
    disposition->addSpacing(8);
    disposition->addWidget(ligne(this, QStringLiteral("Appuyez sur le bouton \"Bien\" en bas de la fenêtre.")));
    disposition->addSpacing(8);

    // Each to-do label lies over its done label, on the window's black: hiding
    // it shows the step done.
    auto* etapes = new QGridLayout;
    etapes->setVerticalSpacing(4);
    for (int i = 0; i < ETAPES_DEMONSTRATION; ++i) {
        lblEtapeFranchie[i] = nomme(ligne(this, QString::fromUtf8(faites[i]), QColor(0, 255, 0)),
                                    QStringLiteral("lblEtapeFranchie(%1)").arg(i));
        lblEtape[i] = nomme(ligne(this, QString::fromUtf8(aFaire[i]), Qt::red), QStringLiteral("lblEtape(%1)").arg(i));
        // The filled background covers the green done text lying beneath it in the same cell.
        lblEtape[i]->setAutoFillBackground(true);
        // The window keeps its size whatever the steps done.
        QSizePolicy place = lblEtape[i]->sizePolicy();
        place.setRetainSizeWhenHidden(true);
        lblEtape[i]->setSizePolicy(place);
        etapes->addWidget(lblEtapeFranchie[i], i, 0);
        etapes->addWidget(lblEtape[i], i, 0);
    }
    disposition->addLayout(etapes);
    disposition->addSpacing(8);
    disposition->addWidget(ligne(this, QStringLiteral("Vous constaterez que le point calculé se trouve au")));
    disposition->addWidget(ligne(this, QStringLiteral("centre de l'étoile formée par les courbes de hauteur.")));
    disposition->addSpacing(8);

    cmdBien = bouton(this, QStringLiteral("cmdBien"), QStringLiteral("Bien"), RoleBouton::Valider);
    cmdFermer = bouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Annuler"), RoleBouton::Abandon);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdBien);
    boutons->addWidget(cmdFermer);
    boutons->addStretch();
    disposition->addLayout(boutons);
    // Enter or Space runs the next step.
    setFocusProxy(cmdBien);
    cmdBien->setAutoDefault(true);
    cmdFermer->setAutoDefault(true);
    connect(cmdBien, &QPushButton::clicked, this, &frmDemonstration::cmdBien_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmDemonstration::cmdFermer_Click);
}

// Returns the first step whose to-do label still shows. For example, with steps 0 and 1 hidden it
// returns 2, and with all four hidden it returns ETAPES_DEMONSTRATION, which cmdBien_Click takes
// as the cue to start over.
int frmDemonstration::etapeSuivante() const
{
    for (int i = 0; i < ETAPES_DEMONSTRATION; ++i)
        if (!lblEtape[i]->isHidden())
            return i;
    return ETAPES_DEMONSTRATION;
}

// A label is hidden only when its step reports success. Step 3 always counts as done.
void frmDemonstration::cmdBien_Click()
{
    const int etape = etapeSuivante();
    bool faite = false;
    switch (etape) {
    case 0: faite = ouvrirListeDemonstration(); break;
    case 1: faite = ajouterPointAuJournal(); break;
    case 2: faite = afficherCanevasSurLePoint(); break;
    case 3:
        afficherCourbes();
        faite = true;
        break;
    default:
        recommencer();
        return;
    }
    if (faite)
        lblEtape[etape]->hide();
}

// Cancel also restores every step before hiding the window, so the next opening starts again at
// step 0.
void frmDemonstration::cmdFermer_Click()
{
    recommencer();
}

void frmDemonstration::recommencer()
{
    for (QLabel* l : lblEtape)
        l->show();
    registre().masquer(*this);
}

// Brings the window back to the front after a step has opened its own windows over it, so that
// Enter runs the next step.
void frmDemonstration::reprendreFocus()
{
    registre().afficher(*this);
    setFocus();
}

bool frmDemonstration::ouvrirListeDemonstration()
{
    const QString chemin = cheminListeDemonstration();
    const QFileInfo fichier(chemin);
    // The name must be exactly "demo.ast", whatever the file system's case
    // rules; a FIFO or a device of that name is there, and the list's opening
    // refuses it with its reason.
    if (!fichier.dir().entryList(QDir::Files | QDir::System).contains(fichier.fileName())) {
        messageProgramme(QStringLiteral("   Le fichier nommé demo.ast\nne se trouve pas dans le dossier\ndemo, lui-même dans le "
                               "répertoire\n où a été installé Stellavigant"));
        return false;
    }
    if (listeEnModificationSignalee())
        return false;
    // A list not saved is offered for saving first; a saved one goes, as the window says.
    const bool ouverte = registre().fenetre<frmPointAstro>().remplacerListe(chemin);
    reprendreFocus();
    return ouverte;
}

bool frmDemonstration::ajouterPointAuJournal()
{
    // A list window that is not loaded is treated the same as an empty list.
    frmPointAstro* liste = registre().chargee<frmPointAstro>();
    if (!liste || liste->nbreHauteurs() == 0) {
        messageProgramme(QStringLiteral("La liste de hauteur est vide."));
        return false;
    }
    if (listeEnModificationSignalee())
        return false;
    if (!liste->pointAffiche()) {
        messageProgramme(QStringLiteral("La liste de hauteur\n  ne donne pas de point."));
        return false;
    }
    // A time that is none has been refused with its message: the step stays to do.
    const int numero = liste->cmdAjouterAuJournal_Click();
    // Zero means no point was added. pointAjoute_ is left as it was and the step stays to do.
    if (numero == 0)
        return false;
    // Keeps the point's value rather than its row number, so step 2 can still find it if the rows
    // have moved since.
    pointAjoute_ = journal().point(numero);
    reprendreFocus();
    return true;
}

bool frmDemonstration::afficherCanevasSurLePoint()
{
    frmJournal* fenetreJournal = registre().chargee<frmJournal>();
    // A closed logbook ends the demonstration: recommencer shows all the steps again and hides the
    // window.
    if (!journalOuvert() || !fenetreJournal) {
        messageProgramme(QStringLiteral("Le journal a été fermé :\nla démonstration s'arrête."));
        recommencer();
        return false;
    }
    // The added point where it stands now; gone since, the logbook's selected row.
    int numero = fenetreJournal->ligneCourante();
    // Searches from the last row down, so the highest-numbered equal point wins. When pointAjoute_
    // is empty the loop does not run and the selected row is used.
    for (int n = journal().nombrePoints(); pointAjoute_ && n >= 1; --n)
        if (journal().point(n) == *pointAjoute_) {
            numero = n;
            break;
        }
    dessinerCanevas(true, numero);
    reprendreFocus();
    return true;
}

void frmDemonstration::afficherCourbes()
{
    // A sheet closed since the last step is shown again first.
    if (!canevasAffiche())
        afficherCanevas();
    // Curves are drawn only if the sheet window is loaded. The step is counted as done either way.
    if (frmCanevas* canevas = registre().chargee<frmCanevas>())
        canevas->cmdHauteur_Click();
    reprendreFocus();
}

void afficherDemonstration()
{
    frmDemonstration& demonstration = registre().afficher<frmDemonstration>();
    QWidget& cadre = demonstration.cadre();
    // Puts the frame at the top right of its parent: a parent 1000 wide and a frame 300 wide give
    // x = 700. qMax keeps x at 0 when the frame is wider than the parent. Without a parent, the
    // frame's own right edge stands in for the width, so it stays where it is horizontally.
    const int largeur = cadre.parentWidget() ? cadre.parentWidget()->width() : cadre.x() + cadre.width();
    cadre.move(qMax(0, largeur - cadre.width()), 0);
    demonstration.setFocus();
}
