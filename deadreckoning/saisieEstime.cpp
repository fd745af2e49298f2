/*
 * Builds and drives the element fields of the dead-reckoning entry windows. construireElements
 * lays out three frames of line edits and returns their pointers as ChampsElements columns. In the
 * new column, typing a heading or leeway recomputes the surface course, and the surface course and
 * speed with the current recompute the ground course and speed. ChampsElements reads and writes a
 * column in one fixed order, which those linked updates rely on. reglerClavierElements chains the
 * fields for the keyboard; ligneSaisie and instantChamps turn a window's date fields and column
 * into a history row or a time key.
 */
#include "deadreckoning/saisieEstime.h"

#include "controls/apparence.h"
#include "ephemeris/temps.h"
#include "navigation/elementsFond.h"
#include "platform/auteurs.h"
#include "platform/services.h"
#include "texts/textes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// One row of a frame: its caption, the field of each column, the unit.
struct LigneElement
{
    // A member pointer into ChampsElements, so one table row fills the same field of both columns.
    QLineEdit* ChampsElements::*champ;
    const char* nom;      // the field's name without the column's "2"
    const char* texte;
    // Speeds get a wider box (56 instead of 48 pixels) and a "noeuds" unit label in column 3.
    bool noeuds;
};

} // namespace

// Only QLabels inside group boxes get the window's palette. The group boxes' own captions and
// labels outside the frames keep theirs.
void textesBlancs(QWidget* fenetre)
{
    for (QGroupBox* g : fenetre->findChildren<QGroupBox*>())
        for (QLabel* l : g->findChildren<QLabel*>())
            l->setPalette(fenetre->palette());
}

std::array<QLineEdit*, 8> ChampsElements::tous() const
{
    // The order ecrire and suivre rely on: each linked update writes fields that come after the
    // fields it reads.
    return {capVrai, derive, routeSurface, vitesseSurface, porteAu, vitesseCourant, routeFond, vitesseFond};
}

TextesElements ChampsElements::textes() const
{
    return {capVrai->text(),        derive->text(),         routeSurface->text(), vitesseSurface->text(),
            porteAu->text(),        vitesseCourant->text(), routeFond->text(),    vitesseFond->text()};
}

QLineEdit* ChampsElements::boite(ElementFond element) const
{
    // ElementFond compares as a member pointer of TextesElements, so each text member is paired
    // with the box of the same name.
    const std::pair<ElementFond, QLineEdit* ChampsElements::*> paires[] = {
        {&TextesElements::capVrai, &ChampsElements::capVrai},
        {&TextesElements::derive, &ChampsElements::derive},
        {&TextesElements::routeSurface, &ChampsElements::routeSurface},
        {&TextesElements::vitesseSurface, &ChampsElements::vitesseSurface},
        {&TextesElements::porteAu, &ChampsElements::porteAu},
        {&TextesElements::vitesseCourant, &ChampsElements::vitesseCourant},
        {&TextesElements::routeFond, &ChampsElements::routeFond},
        {&TextesElements::vitesseFond, &ChampsElements::vitesseFond},
    };
    for (const auto& [texte, champ] : paires)
        if (texte == element)
            return this->*champ;
    // An element found in no pair, including a null one, has no box.
    return nullptr;
}

void ChampsElements::ecrire(const TextesElements& t) const
{
    // Same order as tous(). Writing capVrai and derive recomputes routeSurface, which
    // t.routeSurface then overwrites. The surface speed and current recompute the ground fields,
    // which are written last with t's values, so the given ground course and speed survive.
    const QString de[] = {t.capVrai, t.derive,         t.routeSurface, t.vitesseSurface,
                          t.porteAu, t.vitesseCourant, t.routeFond,    t.vitesseFond};
    const auto vers = tous();
    for (std::size_t i = 0; i < vers.size(); ++i)
        ecrireBoite(*vers[i], de[i]);
}

void ChampsElements::suivre(const TextesElements& t) const
{
    // The navigator's texts are saved before ecrire overwrites them.
    std::vector<std::pair<QLineEdit*, QString>> changes;
    for (QLineEdit* champ : tous())
        if (auteurDe(*champ) == Auteur::Navigateur)
            changes.emplace_back(champ, champ->text());
    ecrire(t);
    // Put back in tous() order with the navigator as author. A kept heading thus recomputes the
    // surface course and, through it, the ground course and speed.
    for (const auto& [champ, texte] : changes)
        ecrireBoite(*champ, texte, Auteur::Navigateur);
}

CadresElements construireElements(QWidget* parent, const QString& titreSurface, bool actuels)
{
    // Pointers stay null in a column that is not built: the actuels column when `actuels` is
    // false.
    CadresElements c;
    c.surface = cadreNomme(parent, QStringLiteral("fraSurface"), titreSurface);
    c.courant = cadreNomme(parent, QStringLiteral("fraCourant"), QStringLiteral("Courant"));
    c.fond = cadreNomme(parent, QStringLiteral("fraFond"), QStringLiteral("Elements fond"));
    // For each frame, its rows from top to bottom. The member pointers let one row create the
    // field of both columns.
    const std::pair<QGroupBox*, std::vector<LigneElement>> cadres[] = {
        {c.surface,
         {{&ChampsElements::capVrai, "CapVrai", "Cap vrai", false},
          {&ChampsElements::derive, "Derive", "Dérive surface  (Bd -)", false},
          {&ChampsElements::routeSurface, "RouteSurface", "Route surface", false},
          {&ChampsElements::vitesseSurface, "VitesseSurface", "Vitesse surface", true}}},
        {c.courant,
         {{&ChampsElements::porteAu, "PorteAu", "Porte au", false},
          {&ChampsElements::vitesseCourant, "VitesseCourant", "Vitesse", true}}},
        {c.fond,
         {{&ChampsElements::routeFond, "RouteFond", "Route fond", false},
          {&ChampsElements::vitesseFond, "VitesseFond", "Vitesse fond", true}}},
    };
    const QString entetes[] = {QStringLiteral("Paramètres actuels"), QStringLiteral("Nouveaux paramètres")};
    // The columns line up from one frame to the next under their headings.
    const QFontMetrics mesure(parent->font());
    // Without the first column there are no headings, so the two value columns get no minimum
    // width.
    int largeurColonne = 0;
    if (actuels)
        for (const QString& entete : entetes)
            largeurColonne = qMax(largeurColonne, mesure.horizontalAdvance(entete) + mesure.averageCharWidth());
    // Counts speed rows across all frames, naming their unit labels lblNoeuds1 to lblNoeuds3.
    int noeuds = 0;
    for (const auto& [groupe, lignes] : cadres) {
        auto* grille = new QGridLayout(groupe);
        grille->setContentsMargins(8, 4, 8, 4);
        grille->setVerticalSpacing(3);
        grille->setColumnMinimumWidth(0, 150);
        grille->setColumnMinimumWidth(1, largeurColonne);
        grille->setColumnMinimumWidth(2, largeurColonne);
        int rang = 0;
        // The headings sit in row 0 of the surface frame only and push its fields down one row;
        // the other frames start at row 0.
        if (actuels && groupe == c.surface) {
            grille->addWidget(texteNomme(groupe, entetes[0], QStringLiteral("lblActuels")), 0, 1);
            grille->addWidget(texteNomme(groupe, entetes[1], QStringLiteral("lblNouveaux")), 0, 2);
            rang = 1;
        }
        for (const LigneElement& l : lignes) {
            const QString nom = QString::fromLatin1(l.nom);
            grille->addWidget(texteNomme(groupe, QString::fromUtf8(l.texte), QStringLiteral("lbl") + nom), rang, 0);
            // The group by copy: clang 14 (the sanitizer build) captures no structured binding.
            auto creer = [&, groupe = groupe](const QString& nomChamp, int colonne) {
                // rang is captured by reference, so the field lands on the row being built.
                QLineEdit* champ = champNomme(groupe, nomChamp, 0, l.noeuds ? 56 : 48);
                grille->addWidget(champ, rang, colonne);
                return champ;
            };
            if (actuels) {
                QLineEdit* actuel = creer(QStringLiteral("txt") + nom, 1);
                // Disabled and grey, because this column only shows the elements in force.
                actuel->setEnabled(false);
                actuel->setStyleSheet(QStringLiteral("QLineEdit { background-color: #c0c0c0; color: black; }"));
                c.actuels.*l.champ = actuel;
            }
            // A new field carries a "2" after its name, e.g. txtCapVrai2.
            c.nouveaux.*l.champ = creer(QStringLiteral("txt") + nom + QLatin1Char('2'), 2);
            if (l.noeuds)
                grille->addWidget(
                    texteNomme(groupe, QStringLiteral("noeuds"), QStringLiteral("lblNoeuds%1").arg(++noeuds)), rang,
                    3);
            ++rang;
        }
        // Column 4 takes the spare width, so fields and units stay packed to the left.
        grille->setColumnStretch(4, 1);
    }

    // Typed or set by the program alike, as the windows fill one another.
    const ChampsElements n = c.nouveaux;
    // Heading and leeway give the surface course through texteRouteSurface.
    auto routeSurface = [n] { ecrireBoite(*n.routeSurface, texteRouteSurface(n.capVrai->text(), n.derive->text())); };
    // Reads the surface course after routeSurface has written it, so a heading change carries on
    // to the ground fields.
    auto fond = [n] {
        const TextesFond f = textesFond(n.porteAu->text(), n.routeSurface->text(), n.vitesseCourant->text(),
                                        n.vitesseSurface->text());
        ecrireBoite(*n.vitesseFond, f.vitesse);
        ecrireBoite(*n.routeFond, f.route);
    };
    for (QLineEdit* champ : {n.capVrai, n.derive})
        QObject::connect(champ, &QLineEdit::textChanged, champ, routeSurface);
    for (QLineEdit* champ : {n.routeSurface, n.vitesseSurface, n.porteAu, n.vitesseCourant})
        QObject::connect(champ, &QLineEdit::textChanged, champ, fond);
    return c;
}

void reglerClavierElements(ClavierSaisie& clavier, const ChampsElements& c, QWidget* avant, QWidget* apres)
{
    // Each field gets its filter, its maximum length (3 for degrees, 4 for speeds), then the
    // widgets for Up and Down. The chain runs avant, heading … ground speed, apres.
    clavier.champ(c.capVrai, filtreChiffres, 3, avant, c.derive);
    clavier.champ(c.derive, filtreDateSigne, 3, c.capVrai, c.routeSurface);
    clavier.champ(c.routeSurface, filtreChiffres, 3, c.derive, c.vitesseSurface);
    clavier.champ(c.vitesseSurface, filtreDecimal, 4, c.routeSurface, c.porteAu);
    clavier.champ(c.porteAu, filtreChiffres, 3, c.vitesseSurface, c.vitesseCourant);
    clavier.champ(c.vitesseCourant, filtreDecimal, 4, c.porteAu, c.routeFond);
    clavier.champ(c.routeFond, filtreChiffres, 3, c.vitesseCourant, c.vitesseFond);
    clavier.champ(c.vitesseFond, filtreDecimal, 4, c.routeFond, apres);
    // Angles are named with their unit, speeds without one.
    const QString degres = QStringLiteral("degrés entiers");
    const std::pair<QLineEdit*, DesignationChamp> noms[] = {
        {c.capVrai, {QStringLiteral("cap vrai"), degres}},
        {c.derive, {QStringLiteral("dérive surface"), degres}},
        {c.routeSurface, {QStringLiteral("route surface"), degres}},
        {c.vitesseSurface, {QStringLiteral("vitesse surface"), {}}},
        {c.porteAu, {QStringLiteral("porte au"), degres}},
        {c.vitesseCourant, {QStringLiteral("vitesse du courant"), {}}},
        {c.routeFond, {QStringLiteral("route fond"), degres}},
        {c.vitesseFond, {QStringLiteral("vitesse fond"), {}}},
    };
    for (const auto& [champ, designation] : noms)
        clavier.designer(champ, designation);
}

// Besides the Enter and Escape buttons, every entry window also sets definirMasqueeParFermer.
void FenetreSaisieEstime::definirBoutons(QPushButton* defaut, QPushButton* annulation)
{
    definirBoutonsClavier(defaut, annulation);
    definirMasqueeParFermer(true);
}

DecisionFermeture FenetreSaisieEstime::Form_QueryUnload(RaisonFermeture raison)
{
    // Only the close box is refused, and the window is hidden instead. Any other reason, such as
    // code or the main window's closing, unloads it.
    if (raison != RaisonFermeture::CaseFermeture)
        return DecisionFermeture::Accord;
    registre().masquer(*this);
    return DecisionFermeture::Refus;
}

std::optional<LigneEstime> ligneSaisie(const ChampsDate& instant, const ChampsElements& elements)
{
    // The checks run in order and stop at the first failure: date and time, then elements out of
    // limits, then required boxes, then reading the date.
    if (!dateCorrecte(instant.date) || !heureCorrecte(instant.heure, instant.minute))
        return std::nullopt;
    // elementHorsLimites sets this to the refused element, whose box then gets the message.
    ElementFond refuse = nullptr;
    if (const std::optional<QString> hors = elementHorsLimites(elements.textes(), &refuse)) {
        messageSurChamp(*hors, elements.boite(refuse));
        return std::nullopt;
    }
    std::vector<ChampExige> exiges;
    // Which boxes are required depends on the column's texts; each one is paired with its display
    // name.
    for (const ElementExige& exige : elementsExiges(elements.textes()))
        exiges.push_back({elements.boite(exige.element), exige.nom});
    if (!champsRemplis(exiges))
        return std::nullopt;
    const std::optional<double> date = lireDate(instant.date->text());
    if (!date)
        return std::nullopt;
    // The ground course and speed go to the grid columns, and all eight texts are kept with the
    // row.
    return LigneEstime{*date,
                       formatHeureFuseau(instant.heure->text(), instant.minute->text(), instant.fuseau->currentText()),
                       static_cast<qint16>(instant.fuseau->currentData().toInt()), elements.routeFond->text(),
                       elements.vitesseFond->text(), elements.textes()};
}

std::optional<qint32> instantChamps(const ChampsDate& instant)
{
    const QString heure = instant.heure->text();
    const QString minute = instant.minute->text();
    // Unlike ligneSaisie, this uses heureLisible, and a zone combo with nothing chosen (index -1)
    // also gives nothing.
    if (!heureLisible(heure, minute) || instant.fuseau->currentIndex() < 0)
        return std::nullopt;
    const std::optional<double> date = lireDate(instant.date->text());
    if (!date)
        return std::nullopt;
    // The key is built from the date, the time with the zone text, and the zone combo's data.
    return minutesDepuis1998(*date, formatHeureFuseau(heure, minute, instant.fuseau->currentText()),
                             static_cast<qint16>(instant.fuseau->currentData().toInt()));
}
