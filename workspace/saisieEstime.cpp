/*
 * Shared building blocks of the dead-reckoning entry windows. construireChampsDate and
 * construireElements create the date, time and zone fields and the three frames of surface,
 * current and ground elements. They wire the new-value column so that route surface and ground
 * course and speed recompute as their inputs change. ClavierSaisie turns field lists into key and
 * focus rules, and FenetreSaisieEstime with toucheBoutons gives Enter, Escape and the close box
 * their behaviour. ligneSaisie checks the date, time and elements before building a LigneEstime
 * from them.
 */
#include "workspace/saisieEstime.h"

#include "ephemeris/temps.h"
#include "ephemeris/textes.h"
#include "fix/apparence.h"
#include "fix/champsvisee.h"
#include "fix/controlessaisie.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "workspace/elementsFond.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// One row of a frame: its caption, the field of each column, the unit.
struct LigneElement
{
    // A pointer to member, so one table row fills the same field in both the current and the new
    // ChampsElements.
    QLineEdit* ChampsElements::*champ;
    const char* nom;      // the field's name without the column's "2"
    const char* texte;
    // Speed rows get a wider field, 56 instead of 48, and a "noeuds" caption in column 3.
    bool noeuds;
};

} // namespace

void textesBlancs(QWidget* fenetre)
{
    // Every label inside any group box of the window takes the window's palette, replacing the one
    // it had.
    for (QGroupBox* g : fenetre->findChildren<QGroupBox*>())
        for (QLabel* l : g->findChildren<QLabel*>())
            l->setPalette(fenetre->palette());
}

ChampsDate construireChampsDate(QWidget* parent)
{
    ChampsDate c{champNomme(parent, QStringLiteral("txtDate"), 0, 90),
                 champNomme(parent, QStringLiteral("txtHeure"), 0, 30),
                 champNomme(parent, QStringLiteral("txtMinute"), 0, 30),
                 nomme(new QComboBox(parent), QStringLiteral("cboFuseau"))};
    // The date box starts with the text of a fixed date; remplirHeureBord puts in the ship's clock
    // time.
    c.date->setText(texteDateCourte(versDateValeur(QDateTime(QDate(1998, 12, 20), QTime(0, 0)))));
    remplirListeFuseaux(c.fuseau);
    return c;
}

std::array<QLineEdit*, 8> ChampsElements::tous() const
{
    // copier pairs two of these arrays index by index, which works because this always lists the
    // eight fields in the same order.
    return {capVrai, derive, routeSurface, vitesseSurface, porteAu, vitesseCourant, routeFond, vitesseFond};
}

TextesElements ChampsElements::textes() const
{
    // Uses the same order as tous; the result feeds elementHorsLimites in ligneSaisie.
    return {capVrai->text(),        derive->text(),         routeSurface->text(), vitesseSurface->text(),
            porteAu->text(),        vitesseCourant->text(), routeFond->text(),    vitesseFond->text()};
}

void ChampsElements::copier(const ChampsElements& depuis) const
{
    const auto vers = tous();
    const auto de = depuis.tous();
    for (std::size_t i = 0; i < vers.size(); ++i)
        vers[i]->setText(de[i]->text());
}

CadresElements construireElements(QWidget* parent, const QString& titreSurface, bool actuels)
{
    CadresElements c;
    c.surface = cadreNomme(parent, QStringLiteral("fraSurface"), titreSurface);
    c.courant = cadreNomme(parent, QStringLiteral("fraCourant"), QStringLiteral("Courant"));
    c.fond = cadreNomme(parent, QStringLiteral("fraFond"), QStringLiteral("Elements fond"));
    // One table drives all three frames. Each row gives its field in ChampsElements, the stem of
    // its object names, its caption and whether it is a speed.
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
    // This is zero when there is no current column. Otherwise it is the wider heading plus one
    // average character, applied to columns 1 and 2 of every frame.
    int largeurColonne = 0;
    if (actuels)
        for (const QString& entete : entetes)
            largeurColonne = qMax(largeurColonne, mesure.horizontalAdvance(entete) + mesure.averageCharWidth());
    int noeuds = 0;
    for (const auto& [groupe, lignes] : cadres) {
        auto* grille = new QGridLayout(groupe);
        grille->setContentsMargins(8, 4, 8, 4);
        grille->setVerticalSpacing(3);
        // Columns: 0 for captions, 1 for current values, 2 for new values, 3 for the knot unit,
        // and 4 takes the spare width.
        grille->setColumnMinimumWidth(0, 150);
        grille->setColumnMinimumWidth(1, largeurColonne);
        grille->setColumnMinimumWidth(2, largeurColonne);
        int rang = 0;
        // Only the surface frame, the first, carries the two headings, which pushes its rows down
        // by one.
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
                // rang and grille are read when creer runs, so each field lands on the row being
                // built.
                QLineEdit* champ = champNomme(groupe, nomChamp, 0, l.noeuds ? 56 : 48);
                grille->addWidget(champ, rang, colonne);
                return champ;
            };
            if (actuels) {
                QLineEdit* actuel = creer(QStringLiteral("txt") + nom, 1);
                // The current-values column is read-only and greyed; only the new column is typed
                // into.
                actuel->setEnabled(false);
                actuel->setStyleSheet(QStringLiteral("QLineEdit { background-color: #c0c0c0; color: black; }"));
                c.actuels.*l.champ = actuel;
            }
            // The new field's object name ends in 2, for example txtCapVrai2 beside txtCapVrai for
            // the current value.
            c.nouveaux.*l.champ = creer(QStringLiteral("txt") + nom + QLatin1Char('2'), 2);
            // noeuds counts across frames, so the three speed rows get lblNoeuds1, lblNoeuds2 and
            // lblNoeuds3 in table order.
            if (l.noeuds)
                grille->addWidget(
                    texteNomme(groupe, QStringLiteral("noeuds"), QStringLiteral("lblNoeuds%1").arg(++noeuds)), rang,
                    3);
            ++rang;
        }
        grille->setColumnStretch(4, 1);
    }

    // Typed or set by the program alike, as the windows fill one another.
    const ChampsElements n = c.nouveaux;
    auto routeSurface = [n] { n.routeSurface->setText(texteRouteSurface(n.capVrai->text(), n.derive->text())); };
    auto fond = [n] {
        const TextesFond f = textesFond(n.porteAu->text(), n.routeSurface->text(), n.vitesseCourant->text(),
                                        n.vitesseSurface->text());
        n.vitesseFond->setText(f.vitesse);
        n.routeFond->setText(f.route);
    };
    // A change of heading or leeway rewrites route surface, whose own textChanged then recomputes
    // the ground course and speed. One keystroke therefore updates both.
    for (QLineEdit* champ : {n.capVrai, n.derive})
        QObject::connect(champ, &QLineEdit::textChanged, champ, routeSurface);
    // Each field is the context of its own connection, so the link is dropped when that field is
    // destroyed.
    for (QLineEdit* champ : {n.routeSurface, n.vitesseSurface, n.porteAu, n.vitesseCourant})
        QObject::connect(champ, &QLineEdit::textChanged, champ, fond);
    return c;
}

void ClavierSaisie::champ(QLineEdit* champ, FiltreTouche filtre, int longueur, QWidget* haut, QWidget* bas, int seuil,
                          QWidget* suivant)
{
    regle(champ, RegleChamp{filtre, seuil, suivant, haut, bas, true, longueur});
}

void ClavierSaisie::liste(QComboBox* liste, QWidget* gauche, QWidget* droite, bool hautBas)
{
    // A list's left and right neighbours go into haut and bas; the other rule fields keep
    // RegleChamp's defaults.
    RegleChamp r;
    r.haut = gauche;
    r.bas = droite;
    r.hautBas = hautBas;
    regle(liste, r);
}

void ClavierSaisie::elements(const ChampsElements& c, QWidget* avant, QWidget* apres)
{
    // The focus chain runs from avant through the eight element fields in table order to apres.
    // Each field's haut is the one before it and its bas the one after. Angles take 3 characters
    // and speeds 4.
    champ(c.capVrai, filtreChiffres, 3, avant, c.derive);
    champ(c.derive, filtreDateSigne, 3, c.capVrai, c.routeSurface);
    champ(c.routeSurface, filtreChiffres, 3, c.derive, c.vitesseSurface);
    champ(c.vitesseSurface, filtreDecimal, 4, c.routeSurface, c.porteAu);
    champ(c.porteAu, filtreChiffres, 3, c.vitesseSurface, c.vitesseCourant);
    champ(c.vitesseCourant, filtreDecimal, 4, c.porteAu, c.routeFond);
    champ(c.routeFond, filtreChiffres, 3, c.vitesseCourant, c.vitesseFond);
    champ(c.vitesseFond, filtreDecimal, 4, c.routeFond, apres);
}

void ClavierSaisie::position(const ControlesPosition& c, QWidget* avant, QWidget* apres)
{
    // Position boxes also pass a seuil one below their length, with the next control as suivant: 2
    // and 1 for latitude degrees, 5 and 4 for its minutes.
    champ(c.txtLatDegre, filtreChiffres, 2, avant, c.txtLatMinute, 1, c.txtLatMinute);
    champ(c.txtLatMinute, filtreDecimal, 5, c.txtLatDegre, c.cboLat, 4, c.cboLat);
    liste(c.cboLat, c.txtLatMinute, c.txtLongDegre);
    champ(c.txtLongDegre, filtreChiffres, 3, c.cboLat, c.txtLongMinute, 2, c.txtLongMinute);
    champ(c.txtLongMinute, filtreDecimal, 5, c.txtLongDegre, c.cboLong, 4, c.cboLong);
    liste(c.cboLong, c.txtLongMinute, apres);
}

void FenetreSaisieEstime::definirBoutons(QPushButton* defaut, QPushButton* annulation)
{
    // Both buttons are kept for keyPressEvent, which hands them to toucheBoutons.
    defaut_ = defaut;
    annulation_ = annulation;
    defaut->setDefault(true);
    definirMasqueeParFermer(true);
}

DecisionFermeture FenetreSaisieEstime::Form_QueryUnload(RaisonFermeture raison)
{
    // Only the close box is refused, and the window is hidden instead of closed. Any other reason
    // lets it close.
    if (raison != RaisonFermeture::CaseFermeture)
        return DecisionFermeture::Accord;
    registre().masquer(*this);
    return DecisionFermeture::Refus;
}

void FenetreSaisieEstime::keyPressEvent(QKeyEvent* evenement)
{
    if (!toucheBoutons(this, evenement, defaut_, annulation_))
        Fenetre::keyPressEvent(evenement);
}

bool toucheBoutons(QWidget* fenetre, QKeyEvent* touche, QPushButton* defaut, QPushButton* annulation)
{
    switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a push button inside this window clicks that button, otherwise the default
        // button. The key counts as handled even when neither exists.
        if (auto* bouton = qobject_cast<QPushButton*>(fenetre->focusWidget()); bouton && fenetre->isAncestorOf(bouton))
            bouton->click();
        else if (defaut)
            defaut->click();
        return true;
    case Qt::Key_Escape:
        // With no cancel button, Escape is returned unhandled so the base window processes it.
        if (!annulation)
            return false;
        annulation->click();
        return true;
    default:
        return false;
    }
}

void remplirHeureBord(const ChampsDate& champs)
{
    const TextesInstant maintenant = textesHeureBord();
    champs.date->setText(maintenant.date);
    champs.heure->setText(maintenant.heures);
    champs.minute->setText(maintenant.minutes);
    // The date, hour and minute texts come from textesHeureBord, and the zone index from
    // indexFuseau.
    champs.fuseau->setCurrentIndex(indexFuseau());
}

std::optional<LigneEstime> ligneSaisie(const ChampsDate& instant, const ChampsElements& elements)
{
    // The || stops at a bad date, so the time check only runs once the date passes.
    if (!dateCorrecte(instant.date->text()) || !heureCorrecte(instant.heure->text(), instant.minute->text()))
        return std::nullopt;
    // Limits are checked on all eight element texts, and any message returned is shown here.
    if (const std::optional<QString> hors = elementHorsLimites(elements.textes())) {
        messageProgramme(*hors);
        return std::nullopt;
    }
    // A date that lireDate cannot read also gives no line.
    const std::optional<double> date = lireDate(instant.date->text());
    if (!date)
        return std::nullopt;
    // The line keeps only the ground course and speed texts of the elements. It also holds the
    // time formatted with the zone's text and the zone's item data as a qint16.
    return LigneEstime{*date,
                       formatHeureFuseau(instant.heure->text(), instant.minute->text(), instant.fuseau->currentText()),
                       static_cast<qint16>(instant.fuseau->currentData().toInt()), elements.routeFond->text(),
                       elements.vitesseFond->text()};
}
