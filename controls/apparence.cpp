/*
 * Builds and styles the controls the windows share: buttons coloured by role, named labels,
 * frames, fields, read-only grids and drop-down lists. A grid made by grilleTexte uses its first
 * row as headers, ecrireEntetes fills that row and widens the columns, and ajusterTailleGrille
 * then sizes the grid to its cells, since its scroll bars are off. presenterCadres runs once a
 * window's frames hold their children. Field widths are measured in the parent's font, so that
 * font must already be set.
 */
#include "controls/apparence.h"

#include "platform/dates.h"

#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

QFont policeDurable(const QFont& police)
{
    // Kept, with its face loaded, until the program ends.
    static QHash<QString, QFont> gardees;
    // The key holds family, size and style, so two requests for the same font return the copy
    // stored by the first.
    auto gardee = gardees.constFind(police.key());
    if (gardee == gardees.constEnd()) {
        // Measuring the height once forces the face to load at the first request rather than at
        // the first paint.
        gardee = gardees.insert(police.key(), police);
        (void)QFontMetrics(*gardee).height();
    }
    return *gardee;
}

QFont policeGrille()
{
    return policeDurable(QFont(QStringLiteral("Courier New"), 9));
}

void appliquerFondNoir(QWidget* fenetre)
{
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    fenetre->setPalette(palette);
    // Without automatic filling the black Window colour would not be painted behind the children.
    fenetre->setAutoFillBackground(true);
}

void colorerBouton(QPushButton* bouton, RoleBouton role)
{
    QColor couleur;
    switch (role) {
    case RoleBouton::Valider: couleur = QColor(0, 192, 0); break;
    case RoleBouton::Abandon: couleur = QColor(255, 160, 64); break;
    case RoleBouton::Supprimer: couleur = QColor(255, 64, 64); break;
    case RoleBouton::Autre: couleur = QColor(160, 208, 255); break;
    }
    // A style sheet, since most styles ignore the palette's button colour.
    bouton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; }"
                                         "QPushButton:disabled { color: #606060; }")
                              .arg(couleur.name()));
}

QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte, RoleBouton role,
                    const QString& bulle)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // As on every desktop: a click leaves the keyboard where it was, so that
    // a later Enter goes to the box typed in and the default button, not to
    // the button clicked a while ago.
    b->setFocusPolicy(Qt::TabFocus);
    colorerBouton(b, role);
    b->setToolTip(bulle);
    return b;
}

void colorerTitre(QLabel* titre)
{
    colorerTexte(titre, Qt::yellow);
}

void colorerTexte(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::WindowText, couleur);
    controle->setPalette(palette);
}

void presenterCadres(QWidget* fenetre)
{
    // Children take their parent's palette, so the labels and radio buttons inside a frame
    // coloured by cadreNomme would show its title colour; they are given the window's palette
    // back, and only the title keeps it.
    for (QGroupBox* cadre : fenetre->findChildren<QGroupBox*>()) {
        for (QWidget* enfant : cadre->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(enfant) || qobject_cast<QRadioButton*>(enfant))
                enfant->setPalette(fenetre->palette());
        if (QLayout* disposition = cadre->layout()) {
            disposition->setContentsMargins(8, 4, 8, 4);
            disposition->setSpacing(3);
        }
    }
}

QLabel* texteNomme(QWidget* parent, const QString& texte, const QString& nom)
{
    auto* l = new QLabel(texte, parent);
    // An empty name leaves the object name unset rather than setting it empty.
    if (!nom.isEmpty())
        l->setObjectName(nom);
    return l;
}

QGroupBox* cadreNomme(QWidget* parent, const QString& nom, const QString& titre, const QColor& couleur)
{
    auto* g = nomme(new QGroupBox(titre, parent), nom);
    colorerTexte(g, couleur);
    return g;
}

QLineEdit* champNomme(QWidget* parent, const QString& nom, int longueur, int largeur, const QString& bulle)
{
    auto* c = new QLineEdit(parent);
    c->setObjectName(nom);
    // A length of zero or less leaves the field's default maximum in place.
    if (longueur > 0)
        c->setMaxLength(longueur);
    c->setFixedWidth(largeur);
    c->setToolTip(bulle);
    return c;
}

QTableWidget* grilleNommee(QWidget* parent, const QString& nom, int lignes, int colonnes)
{
    auto* grille = nomme(new QTableWidget(lignes, colonnes, parent), nom);
    grille->verticalHeader()->hide();
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time, are selected, since the commands act on a row rather than a cell.
    grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    // Left to cell after cell, Tab would never leave the grid, and move the
    // selected row, which the window's commands act on.
    grille->setTabKeyNavigation(false);
    return grille;
}

QTableWidget* grilleTexte(QWidget* parent, const QString& nom, int lignes, int colonnes)
{
    QTableWidget* grille = grilleNommee(parent, nom, lignes, colonnes);
    grille->horizontalHeader()->hide();
    grille->setFont(policeGrille());
    // The minimum is lowered so that the header's own minimum cannot raise the row height above
    // font height plus two.
    grille->verticalHeader()->setMinimumSectionSize(1);
    grille->verticalHeader()->setDefaultSectionSize(QFontMetrics(grille->font()).height() + 2);
    grille->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < lignes; ++r)
        for (int c = 0; c < colonnes; ++c) {
            auto* cellule = new QTableWidgetItem;
            // Row 0 is the header row: enabled but neither selectable nor editable, on a grey
            // ground.
            if (r == 0) {
                cellule->setFlags(Qt::ItemIsEnabled);
                cellule->setBackground(QColor(192, 192, 192));
            }
            grille->setItem(r, c, cellule);
        }
    return grille;
}

void ajusterTailleGrille(QTableWidget* grille)
{
    // The width is the two frame borders plus two pixels plus every column; for example, a frame
    // of 1 and columns of 40 and 60 give 104. It is only a minimum, so the layout may widen the
    // grid, while the height is fixed.
    int largeur = 2 * grille->frameWidth() + 2;
    for (int c = 0; c < grille->columnCount(); ++c)
        largeur += grille->columnWidth(c);
    grille->setMinimumWidth(largeur);
    int hauteur = 2 * grille->frameWidth();
    for (int r = 0; r < grille->rowCount(); ++r)
        hauteur += grille->rowHeight(r);
    grille->setFixedHeight(hauteur);
}

void ecrireEntetes(QTableWidget* grille, const QStringList& entetes)
{
    const QFontMetrics mesure(grille->font());
    // Stops at whichever runs out first, columns or headers, so extra headers are ignored. Each
    // header cell must already exist, as grilleTexte creates it.
    for (int c = 0; c < grille->columnCount() && c < entetes.size(); ++c) {
        grille->item(0, c)->setText(entetes[c]);
        // A visible column is never narrowed: it becomes at least the header's width plus two
        // average characters. Hidden columns keep their width.
        if (!grille->isColumnHidden(c))
            grille->setColumnWidth(c, qMax(grille->columnWidth(c),
                                           mesure.horizontalAdvance(entetes[c]) + 2 * mesure.averageCharWidth()));
    }
    ajusterTailleGrille(grille);
}

QLineEdit* boiteNommee(QWidget* parent, const QString& nom, int longueur, const QString& bulle)
{
    const QFontMetrics mesure(parent->font());
    // Room for one more digit than the length, plus 12 pixels of margin; a length of 10 measures
    // eleven zeros. The zero passed leaves the field's maximum length unset.
    return champNomme(parent, nom, 0, mesure.horizontalAdvance(QString(longueur + 1, u'0')) + 12, bulle);
}

QComboBox* listeNommee(QWidget* parent, const QString& nom, const QStringList& entrees)
{
    auto* liste = nomme(new QComboBox(parent), nom);
    liste->addItems(entrees);
    return liste;
}

int longueurBoiteDate()
{
    // Never fewer than ten characters, and more if the local short date form is longer.
    return qMax(10, int(exempleDate().size()));
}

QString exempleDate()
{
    // The day and month both have two digits, so the sample gives the longest text the short date
    // form can take.
    return texteDateCourte(versDateValeur(QDateTime(QDate(2026, 12, 28), QTime(0, 0))));
}
