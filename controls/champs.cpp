#include "controls/champs.h"

#include "ephemeris/temps.h"
#include "platform/auteurs.h"
#include "platform/fenetres.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Qt's own "no limit" of a line edit.
inline constexpr int SANS_LIMITE_QT = 32767;

// The characters of a text that the filter keeps, as it turns them, once
// digits of other scripts are 0-9 and invisible marks gone; nullptr keeps
// all. Backspace is never text.
QString filtrerTexte(const QString& texte, FiltreTouche filtre)
{
    QString garde;
    for (const QChar c : texteSaisi(texte)) {
        const char16_t code = filtre ? filtre(c.unicode()) : c.unicode();
        if (code != 0 && code != RETOUR_ARRIERE)
            garde += QChar(code);
    }
    return garde;
}

// The boxes of a whole number of either sign.
bool filtreSigne(FiltreTouche filtre)
{
    return filtre == filtreChiffresSigne || filtre == filtreDateSigne;
}

// A signed box takes its minus in front only, and once: "5-" or "--5" is no
// number, whether the box also takes a "/" or not.
bool signeEnTete(const QString& texte, FiltreTouche filtre)
{
    if (!filtreSigne(filtre))
        return true;
    const qsizetype moins = texte.lastIndexOf(u'-');
    return moins <= 0;
}

// Why a signed box that held `avant` refuses the character `tape` where it
// would leave a minus behind a digit.
QString raisonSigne(const QString& avant, QStringView tape)
{
    if (tape == u"/")
        return QStringLiteral("qui ne prend rien devant son « - »");
    if (tape != u"-")
        return QStringLiteral("dont les chiffres vont après le « - »");
    return avant.contains(u'-') ? QStringLiteral("qui a déjà son « - »")
                                : QStringLiteral("qui ne prend le « - » que devant ses chiffres");
}

// The characters of a box's text that count toward its length and toward the
// move on: a signed box's minus before its digits counts for none, so that a
// value takes as many digits either side of 0, and a sign added in front
// never sends the keyboard on.
qsizetype longueurComptee(QStringView texte, FiltreTouche filtre)
{
    return texte.size() - (filtreSigne(filtre) && texte.startsWith(u'-') ? 1 : 0);
}

// The most characters, as counted above, that an edit may leave in a box of
// `limite` that held `avant`, `reste` of it outside the selection the edit
// replaces: the limit, and what the program wrote beyond it while the edit
// keeps it ("100.5" knots in a box of four takes a 7 over its 5, not a sixth
// character).
qsizetype longueurPermise(QStringView avant, QStringView reste, FiltreTouche filtre, int limite)
{
    const qsizetype surplus = std::max<qsizetype>(0, longueurComptee(avant, filtre) - limite);
    return limite + std::min(surplus, longueurComptee(reste, filtre));
}

// A decimal box holds one point at most: "1.5.5" is no number.
bool unPointAuPlus(const QString& texte, FiltreTouche filtre)
{
    return filtre != filtreDecimal || texte.count(u'.') <= 1;
}

// The filters of the boxes that hold whole numbers (a signed one, a time):
// a decimal sign has no place there.
bool filtreEntier(FiltreTouche filtre)
{
    return filtre == filtreChiffres || filtre == filtreChiffresSigne || filtre == filtreDateSigne
           || filtre == filtreHeure;
}

// Why a full box takes no more.
QString raisonTropLong(int longueur, FiltreTouche filtre)
{
    if (filtre == filtreDateSigne)
        return QStringLiteral("qui prend au plus %1 chiffres ou « / », sans compter le « - »").arg(longueur);
    if (filtreSigne(filtre))
        return QStringLiteral("qui prend au plus %1 chiffres, sans compter le « - »").arg(longueur);
    return QStringLiteral("qui prend au plus %1 caractères").arg(longueur);
}

// Set while the message of a refused key is up: the keys typed meanwhile are
// the message's, never a box's.
bool messageDeRefus = false;

// A box as the messages name it: by its name, or "cette case".
QString laCase(const QString& nom)
{
    return nom.isEmpty() ? QStringLiteral("cette case") : QStringLiteral("la case « ") + nom + QStringLiteral(" »");
}

// A list as the messages name it.
QString laListe(const QString& nom)
{
    return nom.isEmpty() ? QStringLiteral("cette liste") : QStringLiteral("la liste « ") + nom + QStringLiteral(" »");
}

// The message of a typed character refused in `lieu` (a box or a list, as
// named above), and why.
void refuserFrappeDans(const QString& lieu, const QString& tape, const QString& raison)
{
    const bool avant = std::exchange(messageDeRefus, true);
    messageProgramme(QStringLiteral("« ") + tape + QStringLiteral(" » ne peut pas être tapé dans ") + lieu
                     + QStringLiteral(", ") + raison + QLatin1Char('.'));
    messageDeRefus = avant;
}

// The message of a typed character that a box refuses, naming the box and `raison`.
void refuserFrappe(const QString& nom, const QString& tape, const QString& raison)
{
    refuserFrappeDans(laCase(nom), tape, raison);
}

// The list's entry begins with the typed letter, in either case: the
// Turkish keyboard's dotless "ı" and dotted "İ" are the small and capital
// forms of I (Unicode gives "İ" no simple small form). No accent is dropped:
// "é", the 2 of a French keyboard, is no E.
bool entreeCommencePar(const QString& entree, char16_t lettre)
{
    const QString texte = entree.trimmed();
    if (texte.isEmpty())
        return false;
    const QChar l = lettre == u'\u0130' ? QChar(u'I') : QChar(lettre);
    for (const QChar forme : {l, l.toUpper(), l.toLower()})
        if (QString(forme).compare(texte.left(1), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What a list of letters takes, in the words of its message: "« N » ou
// « S »", "les lettres « A » à « I » et « K » à « Z »".
QString lettresDe(const QComboBox& liste)
{
    QList<char16_t> lettres;
    for (int i = 0; i < liste.count(); ++i)
        if (const QString texte = liste.itemText(i).trimmed(); !texte.isEmpty())
            lettres.append(texte.front().toUpper().unicode());
    std::sort(lettres.begin(), lettres.end());
    lettres.erase(std::unique(lettres.begin(), lettres.end()), lettres.end());
    const auto cite = [](char16_t c) { return QStringLiteral("« ") + QChar(c) + QStringLiteral(" »"); };
    QStringList parties;
    bool suite = false;
    for (qsizetype i = 0; i < lettres.size();) {
        qsizetype j = i;
        while (j + 1 < lettres.size() && lettres[j + 1] == lettres[j] + 1)
            ++j;
        if (j - i >= 2) {
            parties << cite(lettres[i]) + QStringLiteral(" à ") + cite(lettres[j]);
            suite = true;
            i = j + 1;
        } else {
            parties << cite(lettres[i]);
            ++i;
        }
    }
    const QString dernier = parties.isEmpty() ? QString() : parties.takeLast();
    const QString liees = parties.isEmpty()
                              ? dernier
                              : parties.join(QStringLiteral(", ")) + (suite ? QStringLiteral(" et ") : QStringLiteral(" ou "))
                                    + dernier;
    return suite ? QStringLiteral("les lettres ") + liees : liees;
}

// A box's text without its selection, which a typed character replaces, and
// where that character goes.
struct HorsSelection
{
    QString texte;
    int place = 0;
};

// `debut` and `longueur` those of the selection, `debut` -1 for none.
HorsSelection horsSelection(const QString& texte, int curseur, int debut, int longueur)
{
    HorsSelection reste{texte, curseur};
    if (longueur > 0 && debut >= 0) {
        reste.place = debut;
        reste.texte.remove(debut, longueur);
    }
    return reste;
}

HorsSelection horsSelection(const QLineEdit& ligne)
{
    return horsSelection(ligne.text(), ligne.cursorPosition(), ligne.selectionStart(),
                         int(ligne.selectedText().size()));
}

// What a box takes, in the words of the message of a refused paste.
QString cePrend(FiltreTouche filtre)
{
    if (filtre == filtreChiffres)
        return QStringLiteral("que des chiffres");
    if (filtre == filtreDecimal)
        return QStringLiteral("que des chiffres et un point décimal");
    if (filtre == filtreHeure)
        return QStringLiteral("que des chiffres et « : »");
    if (filtre == filtreDateSigne)
        return QStringLiteral("que des chiffres et « / », un « - » en tête");
    if (filtre == filtreChiffresSigne)
        return QStringLiteral("que des chiffres, un « - » en tête");
    if (filtre == filtreDate)
        return QStringLiteral("qu'une date de format ") + formeDateCourte();
    return {};
}

// A pasted text as a message can quote it: control characters shown by their
// code, a long text cut.
QString citation(const QString& texte)
{
    constexpr qsizetype LONGUEUR_CITEE = 40;
    const QString cite = texteCite(texte.left(LONGUEUR_CITEE));
    return QStringLiteral("« ") + cite + (texte.size() > LONGUEUR_CITEE ? QStringLiteral("… »") : QStringLiteral(" »"));
}

// Judges every edit of a box: a typed character through the filter, any other
// edit (a paste by keys, menu or mouse, a drop) whole or not at all, and the
// box's length. Also makes a double-click select the whole text:
// the toolkit's word stops at a decimal point.
class GardeChamp : public QObject
{
public:
    GardeChamp(QLineEdit* champ, FiltreTouche filtre, int longueur)
        : QObject(champ), champ_(champ), filtre_(filtre), longueur_(longueur), precedent_(champ->text())
    {
        setObjectName(NOM);
        connect(champ, &QLineEdit::textEdited, this, [this](const QString& texte) {
            juger(texte);
            edite_ = true;
        });
        connect(champ, &QLineEdit::textChanged, this, &GardeChamp::noterTexte);
        tenus_.insert(precedent_);
        // The cursor and selection before an edit, to put back with a refused one.
        connect(champ, &QLineEdit::cursorPositionChanged, this, &GardeChamp::noterCurseur);
        connect(champ, &QLineEdit::selectionChanged, this, &GardeChamp::noterCurseur);
        noterCurseur();
    }

    static GardeChamp* de(QLineEdit* champ)
    {
        return static_cast<GardeChamp*>(champ->findChild<QObject*>(NOM, Qt::FindDirectChildrenOnly));
    }

    void regler(FiltreTouche filtre, int longueur)
    {
        filtre_ = filtre;
        longueur_ = longueur;
    }

    // The next edit is a key handler's typed character.
    void frappe() { frappe_ = true; }

    // The box's name in the messages of its refusals.
    void nommer(const QString& nom) { nom_ = nom; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (objet != champ_)
            return false;
        if (messageDeRefus && (evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::KeyRelease))
            return true;
        // An edit made while a key that types a character is handled is
        // typing; any other (a paste by keys, menu or mouse, a drop) is not.
        frappe_ = evenement->type() == QEvent::KeyPress && caractereTape(*static_cast<QKeyEvent*>(evenement)) != 0;
        if (evenement->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
            champ_->selectAll();
            return true;
        }
        return false;
    }

private:
    static constexpr const char* NOM = "gardeChamp";

    // The texts the box held since its undo history last began: the
    // program's writes, ours included, start it afresh.
    void noterTexte()
    {
        precedent_ = champ_->text();
        if (!std::exchange(edite_, false))
            tenus_.clear();
        tenus_.insert(precedent_);
    }

    void noterCurseur()
    {
        curseur_ = champ_->cursorPosition();
        debutSelection_ = champ_->selectionStart();
        longueurSelection_ = int(champ_->selectedText().size());
    }

    void juger(const QString& texte)
    {
        qsizetype debut = 0;
        qsizetype fin = 0;
        delimiterInsertion(texte, debut, fin);
        const QString insere = texte.mid(debut, texte.size() - debut - fin);
        const bool frappe = std::exchange(frappe_, false);
        // Undo and redo give back a text the box held, a deletion leaves a
        // shorter one: nothing new comes in to judge.
        if (tenus_.contains(texte) || (insere.isEmpty() && texte.size() < precedent_.size()))
            return;
        // A paste is taken whole or not at all, so that "47°30.5" never
        // becomes 47 nor "4 7" 47; the blanks and line ends around a copied
        // value are no part of it.
        const QString saisi = texteSaisi(insere);
        const QString entre = frappe ? saisi : saisi.trimmed();
        const QString garde = filtrerTexte(entre, filtre_);
        const QString nouveau = texte.left(debut) + garde + texte.right(fin);
        const QString reste = horsSelection(precedent_, curseur_, debutSelection_, longueurSelection_).texte;
        const bool tropLong =
            longueur_ > 0 && longueurComptee(nouveau, filtre_) > longueurPermise(precedent_, reste, filtre_, longueur_);
        if (!frappe) {
            const bool entier = garde.size() == entre.size();
            if (entier && !tropLong && signeEnTete(nouveau, filtre_) && unPointAuPlus(nouveau, filtre_)) {
                if (garde != insere)
                    remplacer(nouveau, int(debut + garde.size()));
                return;
            }
            refuser(insere, entier && tropLong);
            return;
        }
        // A typed character that the box refuses is simply not there; one
        // that would change its number is said.
        if (tropLong || !signeEnTete(nouveau, filtre_)) {
            retablir();
            refuserFrappe(nom_, saisi, tropLong ? raisonTropLong(longueur_, filtre_) : raisonSigne(precedent_, saisi));
        } else if (garde != insere) {
            remplacer(nouveau, int(debut + garde.size()));
        }
    }

    // Where an edit put its text: the characters kept before it (debut) and
    // after it (fin). An insertion at the cursor or over the selection is
    // placed as it was made, so that the message quotes what was pasted;
    // any other edit between what the old and new texts share at both ends.
    void delimiterInsertion(const QString& texte, qsizetype& debut, qsizetype& fin) const
    {
        const qsizetype place = longueurSelection_ > 0 && debutSelection_ >= 0 ? debutSelection_ : curseur_;
        const qsizetype apres = precedent_.size() - place - (longueurSelection_ > 0 ? longueurSelection_ : 0);
        if (place >= 0 && apres >= 0 && texte.size() >= place + apres
            && QStringView(texte).left(place) == QStringView(precedent_).left(place)
            && QStringView(texte).right(apres) == QStringView(precedent_).right(apres)) {
            debut = place;
            fin = apres;
            return;
        }
        const qsizetype plusCourt = std::min(texte.size(), precedent_.size());
        debut = 0;
        while (debut < plusCourt && texte[debut] == precedent_[debut])
            ++debut;
        fin = 0;
        while (fin < plusCourt - debut && texte[texte.size() - 1 - fin] == precedent_[precedent_.size() - 1 - fin])
            ++fin;
    }

    void remplacer(const QString& texte, int curseur)
    {
        // Still the navigator's edit, turned by the filter; one the filter
        // takes whole away leaves the box as it was, and its author.
        if (texte == precedent_) {
            const EditionAnnulee annulee(*champ_);
            champ_->setText(texte);
        } else {
            tournerEdition(*champ_, texte);
        }
        champ_->setModified(true);
        champ_->setCursorPosition(curseur);
    }

    // The box as it was, selection included, so that typing can go on.
    void retablir()
    {
        const int curseur = curseur_;
        const int debut = debutSelection_;
        const int longueur = longueurSelection_;
        const EditionAnnulee annulee(*champ_);
        champ_->setText(precedent_);
        remettreCurseur(*champ_, curseur, debut, longueur);
    }

    void refuser(const QString& colle, bool tropLong)
    {
        retablir();
        const QString raison = tropLong
                                   ? raisonTropLong(longueur_, filtre_)
                                   : QStringLiteral("qui ne prend %1").arg(cePrend(filtre_));
        messageProgramme(citation(colle) + QStringLiteral(" ne peut pas être collé dans ") + laCase(nom_)
                         + QStringLiteral(", ") + raison + QStringLiteral(" : rien n'a été collé."));
    }

    QLineEdit* champ_;
    FiltreTouche filtre_;
    int longueur_;
    QString nom_;
    QString precedent_;
    bool frappe_ = false;
    // Set once an edit is judged: a change of text that follows none is the program's.
    bool edite_ = false;
    QSet<QString> tenus_;
    int curseur_ = 0;
    int debutSelection_ = -1;
    int longueurSelection_ = 0;
};

// A box that the focus reaches by a move of the program has its text
// selected, so that typing goes on replacing, as after Tab.
void donnerFocus(QWidget* champ)
{
    champ->setFocus(Qt::OtherFocusReason);
    if (champ->window()->focusWidget() != champ)
        return;
    if (auto* ligne = qobject_cast<QLineEdit*>(champ))
        ligne->selectAll();
    else if (auto* liste = qobject_cast<QComboBox*>(champ); liste && liste->lineEdit())
        liste->lineEdit()->selectAll();
}

// The typing limit of a box: the rule's, else the box's own maximum length.
int limiteDe(const QLineEdit* champ, int longueur)
{
    if (longueur > 0)
        return longueur;
    return champ->maxLength() < SANS_LIMITE_QT ? champ->maxLength() : 0;
}

} // namespace

char16_t caractereTape(const QKeyEvent& evenement)
{
    if (evenement.key() == Qt::Key_Backspace)
        return RETOUR_ARRIERE;
    if (evenement.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString texte = evenement.text();
    if (texte.size() != 1)
        return 0;
    // Control characters: Tab "\t", Return "\r", Escape, and Delete, which
    // carries U+007F on Linux.
    const QChar c = texte.at(0);
    if (c.category() == QChar::Other_Control)
        return 0;
    return c.unicode();
}

void installerFiltre(QLineEdit* champ, FiltreTouche filtre, int longueur)
{
    if (!champ)
        return;
    // The guard holds the box's length itself: the toolkit's maximum would cut
    // a paste without a word.
    const int limite = limiteDe(champ, longueur);
    champ->setMaxLength(SANS_LIMITE_QT);
    GardeChamp* garde = GardeChamp::de(champ);
    if (garde)
        garde->regler(filtre, limite);
    else
        garde = new GardeChamp(champ, filtre, limite);
    // First to see each key, before a key handler that takes it.
    champ->installEventFilter(garde);
}

void ClavierChamps::regle(QWidget* champ, const RegleChamp& regle)
{
    RegleChamp r = regle;
    champ->installEventFilter(this);
    if (auto* ligne = qobject_cast<QLineEdit*>(champ)) {
        // A limit on typing only, not a maximum length of the field: the
        // program writes longer texts ("100.5" as a ground speed of four).
        r.longueur = limiteDe(ligne, regle.longueur);
        installerFiltre(ligne, r.filtre, r.longueur);
        GardeChamp::de(ligne)->nommer(r.designation.nom);
    }
    regles_.insert(champ, r);
    if (r.suivant)
        r.suivant->installEventFilter(this);
    // The lists the keyboard reaches, by its moves or its own: each takes the
    // letters of its entries, and says so of any other key, by its own name,
    // never by that of the box moving on to it.
    for (QWidget* liste : {champ, r.suivant})
        if (auto* l = qobject_cast<QComboBox*>(liste); l && !listes_.contains(l))
            listes_.insert(l, liste == champ ? r.designation.nom : QString());
}

void ClavierChamps::designer(QWidget* champ, const DesignationChamp& designation, bool partieSuivante)
{
    if (const auto liste = listes_.find(champ); liste != listes_.end())
        *liste = designation.nom;
    const auto r = regles_.find(champ);
    if (r == regles_.end())
        return;
    r->designation = designation;
    r->partieSuivante = partieSuivante;
    if (auto* ligne = qobject_cast<QLineEdit*>(champ))
        GardeChamp::de(ligne)->nommer(designation.nom);
}

void ClavierChamps::saisir(QLineEdit* champ, const QString& texte) const
{
    const RegleChamp regle = regles_.value(champ);
    const QString garde = filtrerTexte(texte, regle.filtre);
    const qsizetype signe = garde.size() - longueurComptee(garde, regle.filtre);
    champ->setText(regle.longueur > 0 ? garde.left(regle.longueur + signe) : garde);
}

bool ClavierChamps::eventFilter(QObject* objet, QEvent* evenement)
{
    if (messageDeRefus && (regles_.contains(objet) || listes_.contains(objet))
        && (evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::KeyRelease))
        return true;
    if (saut_ && objet == saut_) {
        if (evenement->type() == QEvent::FocusOut) {
            saut_ = nullptr;
        } else if (evenement->type() == QEvent::KeyPress) {
            saut_ = nullptr;
            // The navigator's own Tab out of the full field, a moment late:
            // it would skip the field that has just taken the focus. A later
            // Tab is meant for this field.
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            if (touche->key() == Qt::Key_Tab && touche->modifiers() == Qt::NoModifier
                && !sautDepuis_.hasExpired(DELAI_TAB_EN_RETARD_MS))
                return true;
            // Likewise the separator typed after a whole part that has moved
            // on ("47,30", "14.30"): the next part begins after it.
            if (sautPartie_ && signeDecimal(caractereTape(*touche)))
                return true;
        }
    }
    if (evenement->type() == QEvent::KeyPress) {
        auto* frappe = static_cast<QKeyEvent*>(evenement);
        if (regles_.contains(objet) && touche(objet, frappe))
            return true;
        if (auto* liste = qobject_cast<QComboBox*>(objet); liste && listes_.contains(objet))
            return toucheListe(*liste, *frappe);
        return false;
    }
    return QObject::eventFilter(objet, evenement);
}

bool ClavierChamps::toucheListe(QComboBox& liste, const QKeyEvent& evenement)
{
    // Space opens the list, as on every desktop; Backspace and the keys that
    // type nothing keep their meaning too.
    const char16_t tape = caractereTape(evenement);
    if (tape == 0 || tape == RETOUR_ARRIERE || tape == u' ')
        return false;
    const char16_t code = caractereSaisi(tape);
    if (code == 0)
        return true;
    // The entry the letter begins, the next one after the current when
    // several do: a letter chooses, whatever was typed a moment before.
    const QString lettre(QChar{code});
    for (int i = 1; i <= liste.count(); ++i) {
        const int entree = (liste.currentIndex() + i) % liste.count();
        if (entreeCommencePar(liste.itemText(entree), code)) {
            // A list whose text is typed and read takes the letter in place of
            // the one it holds.
            if (liste.lineEdit()) {
                liste.lineEdit()->selectAll();
                return false;
            }
            choisirEntree(liste, entree, Auteur::Navigateur);
            return true;
        }
    }
    refuserFrappeDans(laListe(listes_.value(&liste)), lettre, QStringLiteral("qui ne prend que ") + lettresDe(liste));
    return true;
}

bool ClavierChamps::touche(QObject* objet, QKeyEvent* evenement)
{
    const RegleChamp& regle = regles_[objet];
    const bool gaucheDroite = qobject_cast<QComboBox*>(objet) != nullptr && !regle.hautBas;
    const int cle = evenement->key();
    QWidget* vers = nullptr;
    if (cle == (gaucheDroite ? Qt::Key_Left : Qt::Key_Up))
        vers = regle.haut;
    else if (cle == (gaucheDroite ? Qt::Key_Right : Qt::Key_Down))
        vers = regle.bas;
    if (vers) {
        donnerFocus(vers);
        return true;
    }
    auto* ligne = qobject_cast<QLineEdit*>(objet);
    const char16_t tape = caractereTape(*evenement);
    if (!ligne || tape == 0)
        return false;
    // "۲" is typed as 2; an invisible mark is no character of a date or a number.
    const char16_t code = caractereSaisi(tape);
    if (code == 0)
        return true;
    const char16_t garde = regle.filtre ? regle.filtre(code) : code;
    if (garde == RETOUR_ARRIERE)
        return false;
    // What stays of the text once the character replaces the selection; a
    // sign takes no place: it neither fills the box nor moves it on.
    const QString reste = horsSelection(*ligne).texte;
    const qsizetype tenus = longueurComptee(reste, regle.filtre);
    const bool compte = !(garde == u'-' && filtreSigne(regle.filtre));
    const bool plein = compte && regle.longueur > 0
                       && tenus + 1 > longueurPermise(ligne->text(), reste, regle.filtre, regle.longueur);
    const bool passer = compte && regle.seuil > 0 && regle.suivant && tenus >= regle.seuil;
    if (signeDecimal(code) && refuserSigneDecimal(ligne, regle, code, passer))
        return true;
    // A full part that moves on to the next part of its value is typing
    // straight on; anywhere else the key would be lost.
    if (plein && garde != 0) {
        // A full part typed on at its end: the key begins the next part of
        // the value ("4530" in degrees already "45"), never lost on the way.
        if (passer && regle.partieSuivante && regles_.contains(regle.suivant) && !ligne->hasSelectedText()
            && ligne->cursorPosition() == ligne->text().size())
            return continuerDans(regle.suivant, evenement);
        refuserTouche(regle, code, raisonTropLong(regle.longueur, regle.filtre));
        return true;
    }
    if (code == u'-' && refuserMoins(*ligne, regle, garde != 0, plein))
        return true;
    // The minutes of a position end at the letter of their hemisphere:
    // "30.5S" typed on is 30.5' south, never the hemisphere the list held
    // before. A zone stays chosen by itself: its change converts the time.
    if (auto* liste = qobject_cast<QComboBox*>(regle.suivant);
        garde == 0 && regle.filtre == filtreDecimal && liste && listes_.contains(liste)) {
        for (int i = 0; i < liste->count(); ++i)
            if (entreeCommencePar(liste->itemText(i), code)) {
                donnerFocus(liste);
                if (liste->window()->focusWidget() == liste)
                    QCoreApplication::sendEvent(liste, evenement);
                return true;
            }
    }
    if (!regle.filtre && !plein && !passer && code == tape)
        return false;
    // The key lands in this field first; the focus moves on with it.
    if (garde != 0 && !plein) {
        if (GardeChamp* g = GardeChamp::de(ligne))
            g->frappe();
        ligne->insert(QString(QChar(garde)));
    }
    if (passer) {
        donnerFocus(regle.suivant);
        if (regle.suivant->window()->focusWidget() == regle.suivant) {
            saut_ = regle.suivant;
            sautPartie_ = regle.partieSuivante;
            sautDepuis_.start();
        }
    }
    return true;
}

bool ClavierChamps::continuerDans(QWidget* suivant, QKeyEvent* evenement)
{
    donnerFocus(suivant);
    if (suivant->window()->focusWidget() != suivant)
        return true;
    // The selection its focus has put off comes first: made after the key,
    // it would have the next key replace it.
    QCoreApplication::sendPostedEvents(suivant, QEvent::MetaCall);
    return touche(suivant, evenement);
}

bool ClavierChamps::refuserMoins(const QLineEdit& ligne, const RegleChamp& regle, bool pris, bool plein) const
{
    QString raison;
    if (!pris) {
        // Dropped, it would leave the number positive ("-12" as 12).
        if (regle.filtre != filtreChiffres && regle.filtre != filtreDecimal)
            return false;
        raison = QStringLiteral("qui ne prend pas de signe");
    } else {
        HorsSelection reste = horsSelection(ligne);
        const QString avant = reste.texte;
        if (plein || signeEnTete(reste.texte.insert(reste.place, u'-'), regle.filtre))
            return false;
        raison = raisonSigne(avant, u"-");
    }
    refuserTouche(regle, u'-', raison);
    return true;
}

bool ClavierChamps::refuserSigneDecimal(QLineEdit* ligne, const RegleChamp& regle, char16_t code, bool passer) const
{
    QString raison;
    if (filtreEntier(regle.filtre)) {
        if (passer && regle.partieSuivante)
            return false;
        const QString& unite = regle.designation.unite;
        raison = QStringLiteral("qui prend des ") + (unite.isEmpty() ? QStringLiteral("nombres entiers") : unite);
    } else if (regle.filtre == filtreDecimal) {
        // The point typed over a selection replaces the one selected.
        if (!horsSelection(*ligne).texte.contains(u'.'))
            return false;
        raison = QStringLiteral("qui a déjà son point décimal");
    } else {
        return false;
    }
    refuserTouche(regle, code, raison);
    return true;
}

void ClavierChamps::refuserTouche(const RegleChamp& regle, char16_t code, const QString& raison) const
{
    refuserFrappe(regle.designation.nom, QString(QChar(code)), raison);
}

void remplirListeFuseaux(QComboBox* liste)
{
    if (!liste)
        return;
    liste->clear();
    for (const EntreeFuseau& entree : listeFuseaux())
        liste->addItem(entree.lettre, int(entree.numero));
}
