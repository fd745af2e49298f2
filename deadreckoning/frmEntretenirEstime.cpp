/*
 * Records a change of course and speed in a running dead reckoning. The elements in force always
 * come from the history's last row and are shown next to the new elements the navigator edits.
 * Modifier checks that something changed and that the change is not earlier than the last row,
 * then appends a row and signals the history's change. Opening fills the time fields from the
 * program clock. A history change while the window is shown refreshes the elements in force and
 * keeps the navigator's edits.
 */
#include "deadreckoning/frmEntretenirEstime.h"

#include "controls/apparence.h"
#include "navigation/CalculsEstime.h"
#include "platform/services.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmEntretenirEstime::frmEntretenirEstime()
{
    setObjectName(QStringLiteral("frmEntretenirEstime"));
    setWindowTitle(QStringLiteral("Entretien de l'estime"));
    definirBordureFixe(true);
    appliquerFondNoir(this);

    QGroupBox* fraDate =
        cadreNomme(this, QStringLiteral("fraDate"), QStringLiteral("Date et heure du changement de route"));
    // The date and time fields are children of the frame that lays them out.
    instant_ = construireChampsDate(fraDate);
    auto* ligneDate = new QHBoxLayout(fraDate);
    ligneDate->addWidget(texteNomme(fraDate, QStringLiteral("Le"), QStringLiteral("Label1")));
    ligneDate->addWidget(instant_.date);
    ligneDate->addWidget(texteNomme(fraDate, QStringLiteral("à"), QStringLiteral("Label2")));
    ligneDate->addWidget(instant_.heure);
    ligneDate->addWidget(texteNomme(fraDate, QStringLiteral("h"), QStringLiteral("Label3")));
    ligneDate->addWidget(instant_.minute);
    ligneDate->addWidget(instant_.fuseau);
    ligneDate->addStretch();

    elements_ = construireElements(this, QStringLiteral("Elements surface"), true);

    cmdModifier = bouton(this, QStringLiteral("cmdModifier"), QStringLiteral("&Modifier les paramètres actuels"),
                         RoleBouton::Valider);
    cmdQuitter = bouton(this, QStringLiteral("cmdQuitter"), QStringLiteral("&Quitter"), RoleBouton::Abandon);
    auto* note = texteNomme(
        this, QStringLiteral("Les calculs d'estime se font à partir de la route fond et de la vitesse fond."),
        QStringLiteral("Label4"));
    note->setWordWrap(true);

    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(fraDate);
    principal->addWidget(elements_.surface);
    principal->addWidget(elements_.courant);
    principal->addWidget(elements_.fond);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(cmdModifier);
    boutons->addWidget(cmdQuitter);
    principal->addLayout(boutons);
    principal->addWidget(note);
    textesBlancs(this);

    auto* clavier = new ClavierSaisie(this);
    clavier->champ(instant_.date, nullptr, longueurBoiteDate());
    clavier->heureMinute(instant_, false);
    // With no position in this window, the elements' keyboard ring closes on its own first and
    // last boxes.
    reglerClavierElements(*clavier, elements_.nouveaux, elements_.nouveaux.vitesseFond, elements_.nouveaux.capVrai);

    definirBoutons(cmdModifier, cmdQuitter);
    connect(cmdModifier, &QPushButton::clicked, this, &frmEntretenirEstime::cmdModifier_Click);
    connect(cmdQuitter, &QPushButton::clicked, this, &frmEntretenirEstime::cmdQuitter_Click);
    // Hidden, it reads the history when shown again.
    connect(&modificationsHistorique(), &ModificationsHistorique::modifie, this, [this] {
        if (isVisible())
            prendreEnVigueur(true);
    });
}

void frmEntretenirEstime::prendreEnVigueur(bool suivre)
{
    // A change is never earlier than the last row: what it changes is what
    // is sailed from there.
    const QList<LigneEstime>& lignes = historiqueEstime().lignes;
    // With no history there is nothing in force, and both sets of boxes keep what they held.
    if (lignes.isEmpty())
        return;
    const TextesElements enVigueur = elementsLigne(lignes.back());
    // The elements in force are rewritten every time, whatever the time fields say: a change
    // always follows the last row.
    elements_.actuels.ecrire(enVigueur);
    if (suivre)
        elements_.nouveaux.suivre(enVigueur);
    else
        elements_.nouveaux.ecrire(enVigueur);
}

void frmEntretenirEstime::ouvrir()
{
    // What the navigator typed lasts while the window stays open, not longer.
    if (!isVisible())
        prendreEnVigueur(false);
    // The change is dated now; the navigator then types its real time over it.
    remplirHeureBord(instant_);
    registre().afficher(*this, *instant_.date);
}

void frmEntretenirEstime::cmdModifier_Click()
{
    HistoriqueEstime& historique = historiqueEstime();
    // Without a started history there is nothing to change, and the click does nothing, with no
    // message.
    if (historique.lignes.isEmpty())
        return;
    // The elements in force again are no change: a second Enter on the
    // start, which opens this window, records no row nobody typed.
    if (elements_.nouveaux.textes() == elements_.actuels.textes()) {
        messageProgramme(QStringLiteral("Les nouveaux paramètres sont ceux en vigueur :\n"
                                        "aucun changement n'est enregistré."));
        return;
    }
    // An unreadable time or unreadable elements give no row.
    const std::optional<LigneEstime> changement = ligneSaisie(instant_, elements_.nouveaux);
    if (!changement)
        return;
    // The same minute as the last row is a leg of length zero, not an error.
    if (instantLigneHistorique(*changement) < instantLigneHistorique(historique.lignes.back())) {
        messageProgramme(QStringLiteral("Vous ne pouvez pas effectuer de modification\n"
                                                                  "       antérieure à la dernière"));
        return;
    }
    // Given the check above, appending keeps the rows in time order.
    historique.lignes.append(*changement);
    // The signal is sent while the window is still shown, so its own handler updates the elements
    // in force to the row just added before the window hides.
    emit modificationsHistorique().modifie();
    registre().masquer(*this);
}

void frmEntretenirEstime::cmdQuitter_Click()
{
    // Quitting only hides the window; the history is not touched.
    registre().masquer(*this);
}

void afficherEntretenirEstime()
{
    registre().fenetre<frmEntretenirEstime>().ouvrir();
}
