/*
 * Runs the history window of a running dead reckoning: the reference position and time on top, a
 * grid with one row per history entry under a grey header row, the commands, and the estimated
 * position by the program clock below. Form_Load sizes the columns, writes the header and fills
 * the grid. After that, the grid is refilled from historiqueEstime() whenever
 * modificationsHistorique() emits modifie, which both deletion and unloading emit. A timer
 * refreshes the clock and position every 10 seconds. Any unload stops dead reckoning, empties the
 * history and hides the start and change windows.
 */
#include "deadreckoning/frmHistorique.h"

#include "controls/apparence.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "deadreckoning/saisieEstime.h"
#include "ephemeris/temps.h"
#include "navigation/CalculsEstime.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/services.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Date, time, zone, course and speed. The zone column (index 2) exists but is hidden in Form_Load.
constexpr int COLONNES = 5;
// The grid's row count, header included, at each load; Form_Load resets lignesGrille_ to it.
constexpr int LIGNES_AU_CHARGEMENT = 40;
// The floor a re-fix raises, kept until the next load: 100 rows are the header, the reference row
// and 98 changes.
constexpr int LIGNES_APRES_RECALAGE = 100;

// A question whose Yes throws history away: Enter, pressed twice by habit, says No.
ReponseMessage questionHistorique(const QString& texte)
{
    return messageProgramme(texte, BoutonsMessage::OuiNon, IconeMessage::Aucune, ReponseMessage::Non);
}

} // namespace

// Builds the widgets and layouts only. Column widths, the header row and the contents wait for
// Form_Load, which translates the form first.
frmHistorique::frmHistorique()
{
    setObjectName(QStringLiteral("frmHistorique"));
    setWindowTitle(QStringLiteral("Historique de l'estime"));
    definirBordureFixe(true);
    appliquerFondNoir(this);

    // The value labels start empty: afficherReference fills the top ones, Timer1_Timer the bottom
    // ones.
    lblDate = texteNomme(this, QString(), QStringLiteral("lblDate"));
    lblHeure = texteNomme(this, QString(), QStringLiteral("lblHeure"));
    lblLatDeg = texteNomme(this, QString(), QStringLiteral("lblLatDeg"));
    lblLatMinute = texteNomme(this, QString(), QStringLiteral("lblLatMinute"));
    lblLatHem = texteNomme(this, QString(), QStringLiteral("lblLatHem"));
    lblLongDeg = texteNomme(this, QString(), QStringLiteral("lblLongDeg"));
    lblLongMinute = texteNomme(this, QString(), QStringLiteral("lblLongMinute"));
    lblLongHem = texteNomme(this, QString(), QStringLiteral("lblLongHem"));
    for (QLabel* l : {lblDate, lblHeure, lblLatDeg, lblLatMinute, lblLatHem, lblLongDeg, lblLongMinute, lblLongHem})
        colorerTitre(l);

    auto* haut = new QGridLayout;
    haut->addWidget(texteNomme(this, QStringLiteral("Dernier point de référence, adopté le:"), QStringLiteral("Label1")),
                    0, 0, 1, 4);
    auto* quand = new QHBoxLayout;
    quand->addWidget(lblDate);
    quand->addWidget(texteNomme(this, QStringLiteral("à"), QStringLiteral("Label2")));
    quand->addWidget(lblHeure);
    quand->addStretch();
    haut->addLayout(quand, 1, 0, 1, 4);
    // One table for both coordinate rows, so latitude and longitude lay out alike: degrees, degree
    // sign, minutes, a 6-pixel gap, hemisphere.
    const std::tuple<const char*, const char*, QLabel*, QLabel*, QLabel*> position[] = {
        {"Latitude:", "Label3", lblLatDeg, lblLatMinute, lblLatHem},
        {"Longitude:", "Label4", lblLongDeg, lblLongMinute, lblLongHem},
    };
    // Rows 0 and 1 hold the caption and the date line, so the coordinates take rows 2 and 3.
    int rang = 2;
    for (const auto& [texte, nom, degres, minutes, hemisphere] : position) {
        haut->addWidget(texteNomme(this, QString::fromLatin1(texte), QString::fromLatin1(nom)), rang, 0);
        auto* valeur = new QHBoxLayout;
        valeur->setSpacing(0);
        valeur->addWidget(degres);
        valeur->addWidget(texteNomme(this, QStringLiteral("°")));
        valeur->addWidget(minutes);
        valeur->addSpacing(6);
        valeur->addWidget(hemisphere);
        valeur->addStretch();
        haut->addLayout(valeur, rang++, 1, 1, 3);
    }

    // Starts with 40 rows; afficherHistorique then resizes it to what the history needs.
    grdH = grilleNommee(this, QStringLiteral("grdH"), LIGNES_AU_CHARGEMENT, COLONNES);
    grdH->horizontalHeader()->hide();
    grdH->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdH->setFixedHeight(220);
    // Its arrows take the text colour, white on this window: black on the light buttons.
    QPalette fleches = grdH->verticalScrollBar()->palette();
    fleches.setColor(QPalette::WindowText, Qt::black);
    grdH->verticalScrollBar()->setPalette(fleches);

    cmdRecaler = bouton(this, QStringLiteral("cmdRecaler"), QStringLiteral("&Recaler"), RoleBouton::Autre,
                        QStringLiteral("Recale le point de démarrage de l'estime"));
    cmdEntretenir = bouton(this, QStringLiteral("cmdEntretenir"), QStringLiteral("E&ntretenir"), RoleBouton::Autre,
                           QStringLiteral("Permet d'enregistrer un changement de route ou de vitesse"));
    cmdSupprimer = bouton(this, QStringLiteral("cmdSupprimer"), QStringLiteral("&Supprimer"), RoleBouton::Supprimer,
                          QStringLiteral("Supprime changement de route ou de vitesse sélectionné"));
    cmdFermer = bouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Arrê&ter"), RoleBouton::Supprimer,
                       QStringLiteral("Arrête le calculateur d'estime et ferme la fenêtre"));
    // Enter presses Arrêter and no button answers Escape. The stop question that follows defaults
    // to No.
    definirBoutonsClavier(cmdFermer, nullptr);
    auto* commandes = new QVBoxLayout;
    for (QPushButton* b : {cmdRecaler, cmdEntretenir, cmdSupprimer})
        commandes->addWidget(b);
    commandes->addStretch();
    commandes->addWidget(cmdFermer);
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(grdH);
    milieu->addLayout(commandes);

    lbl15 = texteNomme(this, QString(), QStringLiteral("lbl15"));
    lbl17 = texteNomme(this, QString(), QStringLiteral("lbl17"));
    lbl20 = texteNomme(this, QString(), QStringLiteral("lbl20"));
    for (QLabel* l : {lbl15, lbl17, lbl20})
        colorerTitre(l);
    // A fixed-pitch font keeps the two coordinate lines aligned, the second indented by the space
    // after the line break.
    lbl20->setFont(QFont(QStringLiteral("Courier New"), 11, QFont::Bold));
    auto* bas = new QGridLayout;
    bas->addWidget(texteNomme(this, QStringLiteral("Le"), QStringLiteral("Label6")), 0, 0);
    auto* horloge = new QHBoxLayout;
    horloge->addWidget(lbl15);
    horloge->addWidget(texteNomme(this, QStringLiteral("à"), QStringLiteral("Label7")));
    horloge->addWidget(lbl17);
    horloge->addStretch();
    bas->addLayout(horloge, 0, 1);
    bas->addWidget(texteNomme(this, QStringLiteral("Votre position estimée était :"), QStringLiteral("Label8")), 1, 0, 1,
                   2);
    auto* noms = new QVBoxLayout;
    noms->addWidget(texteNomme(this, QStringLiteral("Latitude:"), QStringLiteral("Label9")));
    noms->addWidget(texteNomme(this, QStringLiteral("Longitude:"), QStringLiteral("Label10")));
    bas->addLayout(noms, 2, 0);
    bas->addWidget(lbl20, 2, 1);
    auto* note = texteNomme(this, QStringLiteral("Cette position est mise à jour toutes les minutes"),
                           QStringLiteral("Label11"));
    bas->addWidget(note, 3, 0, 1, 2);

    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addLayout(haut);
    principal->addWidget(texteNomme(this, QStringLiteral(" Changements de route et/ou de vitesse effectués depuis:"),
                                   QStringLiteral("Label5")));
    principal->addLayout(milieu);
    principal->addLayout(bas);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 10 000 ms: the clock and position below refresh every 10 seconds while the window is loaded.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &frmHistorique::Timer1_Timer);
    connect(cmdRecaler, &QPushButton::clicked, this, &frmHistorique::cmdRecaler_Click);
    connect(cmdEntretenir, &QPushButton::clicked, this, &frmHistorique::cmdEntretenir_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmHistorique::cmdSupprimer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmHistorique::cmdFermer_Click);
    // Any change to the shared history, made in this window or elsewhere, refills the grid.
    connect(&modificationsHistorique(), &ModificationsHistorique::modifie, this, [this] { afficherHistorique(); });
    // The header row is never selected: the reference row takes its place.
    connect(grdH, &QTableWidget::cellPressed, this, [this](int ligne, int) {
        if (ligne == 0)
            grdH->setCurrentCell(1, 0);
    });
}

// Translates the form, sizes the grid, writes the header, fills the rows and starts the clock. It
// selects row 1, the reference row, so the current row starts on an entry.
void frmHistorique::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmHistorique"));
    const QString entetes[COLONNES] = {QStringLiteral("   Date"), QStringLiteral(" Heure"), QStringLiteral(" n"),
                                       QStringLiteral("Route"), QStringLiteral("Vitesse")};
    // Widths in 1/1440 inch. Dividing by 15 gives pixels at 96 dots per inch, e.g. 1000 / 15 = 66
    // for the date. Each column takes the larger of this and its widest text plus two average
    // characters.
    const int largeurs[COLONNES] = {1000, 750, 0, 580, 600};  // 1/1440 inch
    const QFontMetrics mesure(grdH->font());
    // The widest texts: the short date of a fixed sample day, a four-digit time with a letter, and
    // the two headings. The zone column needs none, as its width is 0.
    const QString plusLongues[COLONNES] = {texteDateCourte(versDateValeur(QDateTime(QDate(2026, 12, 28), QTime(0, 0)))),
                                           QStringLiteral("0000 W"), QString(), entetes[3], entetes[4]};
    // Frame on both sides plus the vertical scroll bar, so the fixed width below fits the visible
    // columns exactly with no horizontal scrolling.
    int largeurTotale = 2 * grdH->frameWidth() + grdH->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < COLONNES; ++c) {
        // A width of 0 marks the hidden zone column, which is never measured.
        const int largeur = largeurs[c] == 0 ? 0
                                             : qMax(largeurs[c] / 15,
                                                    mesure.horizontalAdvance(plusLongues[c]) + 2 * mesure.averageCharWidth());
        grdH->setColumnWidth(c, largeur);
        largeurTotale += largeur;
    }
    grdH->setColumnHidden(2, true);
    grdH->setFixedWidth(largeurTotale);
    for (int c = 0; c < COLONNES; ++c) {
        auto* cellule = new QTableWidgetItem(entetes[c]);
        // Header cells are enabled but neither selectable nor editable; the grey background sets
        // them apart.
        cellule->setFlags(Qt::ItemIsEnabled);
        cellule->setBackground(QColor(192, 192, 192));
        grdH->setItem(0, c, cellule);
    }
    // Each load starts again at 40 rows, dropping the floor a previous re-fix raised.
    lignesGrille_ = LIGNES_AU_CHARGEMENT;
    afficherHistorique();
    // Row 1 shows lignes[0], the reference entry.
    grdH->setCurrentCell(1, 0);
    Timer1->start();
}

void frmHistorique::afficherReference(const Reference& r)
{
    lblLatDeg->setText(r.position.latitudeDegres);
    lblLatMinute->setText(r.position.latitudeMinutes);
    lblLatHem->setText(r.position.latitudeHemisphere);
    lblLongDeg->setText(r.position.longitudeDegres);
    lblLongMinute->setText(r.position.longitudeMinutes);
    lblLongHem->setText(r.position.longitudeHemisphere);
    lblDate->setText(r.date);
    lblHeure->setText(r.heure);
}

void frmHistorique::afficherHistorique(bool recalage)
{
    // Rows map to entries by r - 1: row 0 is the header, row 1 the reference lignes[0], row r the
    // entry lignes[r - 1].
    const QList<LigneEstime>& lignes = historiqueEstime().lignes;
    if (recalage)
        lignesGrille_ = qMax(lignesGrille_, LIGNES_APRES_RECALAGE);
    // Always a free row after the last change: the history has no limit.
    const int necessaires = qMax(lignesGrille_, static_cast<int>(lignes.size()) + 2);
    // Rows past this count are dropped, so after a deletion the grid shrinks back, but never below
    // lignesGrille_.
    grdH->setRowCount(necessaires);
    for (int r = 1; r < necessaires; ++r) {
        const qsizetype i = r - 1;
        const bool pleine = i < lignes.size();
        // Free rows read a default entry, but their date and zone are left blank rather than
        // formatted.
        const LigneEstime vide;
        const LigneEstime& l = pleine ? lignes[i] : vide;
        const QString cellules[COLONNES] = {pleine ? texteDateCourte(l.date) : QString(), l.heure,
                                            pleine ? QString::number(l.fuseau) : QString(), l.route, l.vitesse};
        for (int c = 0; c < COLONNES; ++c) {
            // Each cell's item is created once and only retexted afterwards, so refills keep the
            // existing items.
            if (!grdH->item(r, c))
                grdH->setItem(r, c, new QTableWidgetItem);
            grdH->item(r, c)->setText(cellules[c]);
        }
    }
}

void frmHistorique::Timer1_Timer()
{
    // One clock reading serves the date, time and position, so the three agree.
    const double maintenant = heureBord();
    lbl15->setText(texteDateCourte(maintenant));
    // The time of the program clock, followed by the current zone letter.
    lbl17->setText(depuisDateValeur(maintenant).time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                   + lettreFuseauCourant);
    // Empty when no position can be estimated for that instant; the label then shows
    // texteAvantEstime().
    const std::optional<TypePosition> position = positionEstimeeBord(maintenant);
    lbl20->setText(position ? formatLatitude(position->latitude) + QStringLiteral("\n ")
                                  + formatLongitude(position->longitude)
                            : texteAvantEstime());
}

void frmHistorique::Form_Activate()
{
    // Refreshes at once on activation instead of waiting up to 10 seconds for the timer.
    Timer1_Timer();
}

void frmHistorique::cmdRecaler_Click()
{
    recalerEstime();
}

void frmHistorique::cmdEntretenir_Click()
{
    afficherEntretenirEstime();
}

void frmHistorique::cmdSupprimer_Click()
{
    QList<LigneEstime>& lignes = historiqueEstime().lignes;
    const int r = grdH->currentRow();
    // Row 0 is the header, rows past lignes.size() are free, and currentRow() is -1 with no
    // current cell, so none of these names an entry.
    if (r <= 0 || r > lignes.size()) {
        messageProgramme(QStringLiteral("Vous n'avez pas selectionné\n  de changement de route"));
        return;
    }
    // Row 1 is the reference lignes[0]: only a re-fix replaces it, and it is never deleted here.
    if (r == 1) {
        messageProgramme(QStringLiteral("Utilisez la commande RECALER"));
        return;
    }
    if (questionHistorique(QStringLiteral(" Voulez-vous supprimer\nce changement de route ?")) != ReponseMessage::Oui)
        return;
    // Row r is lignes[r - 1], so deleting row 3 removes lignes[2]. modifie then refills this grid
    // and informs the other listeners.
    lignes.removeAt(r - 1);
    emit modificationsHistorique().modifie();
}

// Asks through Form_QueryUnload as if the close box were used, then unloads with reason Code so
// the question is not asked twice. Returns true when the answer was No and dead reckoning runs on.
bool frmHistorique::arreterEstime()
{
    if (Form_QueryUnload(RaisonFermeture::CaseFermeture) != DecisionFermeture::Accord)
        return true;
    registre().decharger(*this, RaisonFermeture::Code, false);
    return false;
}

void frmHistorique::cmdFermer_Click()
{
    arreterEstime();
}

DecisionFermeture frmHistorique::Form_QueryUnload(RaisonFermeture raison)
{
    // Unloads ordered by code, such as the one in arreterEstime after its own question, pass
    // without asking.
    if (raison == RaisonFermeture::Code)
        return DecisionFermeture::Accord;
    return questionHistorique(QStringLiteral("Voulez-vous arrêter le calculateur\n             d'estime ?"))
                   == ReponseMessage::Oui
               ? DecisionFermeture::Accord
               : DecisionFermeture::Refus;
}

void frmHistorique::Form_Unload()
{
    // Whatever closes this window stops dead reckoning.
    Timer1->stop();
    // Clears the running flag, then hides the start and change windows, each only if it is loaded.
    // They are hidden, not unloaded.
    definirEstimeDemarree(false);
    if (Fenetre* demarrer = registre().chargee<frmDemarrerEstime>())
        registre().masquer(*demarrer);
    if (Fenetre* entretien = registre().chargee<frmEntretenirEstime>())
        registre().masquer(*entretien);
    // The history is replaced by an empty one, and modifie passes that to every listener, this
    // grid included.
    historiqueEstime() = HistoriqueEstime{};
    emit modificationsHistorique().modifie();
}
