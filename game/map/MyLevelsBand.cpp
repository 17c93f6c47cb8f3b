/*
 * Lists the player's own levels in pages of rows and carries out what the buttons ask. Start
 * clones the rows once; Refresh lists the levels again, refills the rows and records in shown
 * which file stands in which row, and row actions look the file up there when pressed. Delete, and
 * export outside a browser, hold the file name in a pending field until a panel is answered.
 * Playing and editing come back through callbacks that leave the page number in the engine's
 * Return plugin and load the game scene, where a new band's Start picks it up.
 */
#include "game/map/MyLevelsBand.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/PlayerLevels.h"
#include "game/core/StoredProgress.h"
#include "game/editor/EditorSession.h"
#include "game/map/UIManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/TextId.h"
#include "platform/store/FileExchange.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {

constexpr int kGameScene = 1;

const char* StarsSprite(int stars) {
    static const char* const kSprites[] = {"map_stars_0", "map_stars_1", "map_stars_2",
                                           "map_stars_3"};
    // Clamped so a rating outside the table still has a picture: 5 shows three stars.
    return kSprites[std::clamp(stars, 0, 3)];
}

std::string Trimmed(const std::string& s) {
    // Text of nothing but blanks has no first character to find and comes back empty; blanks
    // inside the text stay, so a folder name with spaces survives.
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Back to the game scene with the map open on this band (the page as it was).
void ReturnToBand(Engine& engine, int page) {
    // Written before the scene loads, since the new band reads the page in its Start. It lives on
    // the engine because this component goes with its scene.
    auto& back = engine.GetPlugin<MyLevelsBand::Return>();
    back.openMap = true;
    back.page = page;
    engine.LoadScene(kGameScene);
}

// The editor's save goes to My levels: over the level it was opened from, or a new file (and
// then over that one, if the maker saves again).
void HookEditor(Engine& engine, std::string file, int page) {
    EditorSession* session = EditorSession::Of(engine);
    if (!session) return;
    // The callback owns its copy of the file name and changes it, hence mutable. A first save with
    // an empty name takes the name Save hands back, and the next save goes over that file. A
    // failed save returns earlier, so the name stays as it was and the error reaches the editor.
    session->onSave = [file](Engine& e, const MadeLevel& made, std::string& error) mutable {
        PlayerLevels levels(e);
        std::string saved;
        error = levels.Save(made.text, file, saved);
        if (!error.empty()) return false;
        file = saved;
        return true;
    };
    session->onClose = [page](Engine& e) { ReturnToBand(e, page); };
}

Node* Child(Node& row, const std::string& name) {
    return row.FindChild(name);
}

// Takes a null node or one without a button and does nothing, so callers can pass the result of a
// child lookup straight in.
void SetInteractable(Node* n, bool on) {
    if (auto* button = n ? n->GetComponent<Button>() : nullptr) button->SetInteractable(on);
}

}  // namespace

void MyLevelsBand::Declare(Fields<MyLevelsBand>& f) {
    f.Field("rowTemplate", &MyLevelsBand::rowTemplate)
        .Field("rowsPerPage", &MyLevelsBand::rowsPerPage, Within{1, 20})
        .Field("rowHeight", &MyLevelsBand::rowHeight, Within{10, 1000})
        .Field("emptyLine", &MyLevelsBand::emptyLine)
        .Field("pageText", &MyLevelsBand::pageText)
        .Field("previousPage", &MyLevelsBand::previousPage)
        .Field("nextPage", &MyLevelsBand::nextPage)
        .Field("said", &MyLevelsBand::said)
        .Field("importPath", &MyLevelsBand::importPath)
        .Field("makePanel", &MyLevelsBand::makePanel)
        .Field("copyNumber", &MyLevelsBand::copyNumber)
        .Field("makeThemes", &MyLevelsBand::makeThemes, ListLength{0, 10})
        .Field("deletePanel", &MyLevelsBand::deletePanel)
        .Field("deleteName", &MyLevelsBand::deleteName)
        .Field("exportPanel", &MyLevelsBand::exportPanel)
        .Field("exportFolder", &MyLevelsBand::exportFolder)
        .Field("exportName", &MyLevelsBand::exportName)
        .Field("shortcut", &MyLevelsBand::shortcut)
        .Method("Refresh", &MyLevelsBand::Refresh)
        .Method("NextPage", &MyLevelsBand::NextPage)
        .Method("PreviousPage", &MyLevelsBand::PreviousPage)
        .Method("ConfirmDelete", &MyLevelsBand::ConfirmDelete)
        .Method("CancelDelete", &MyLevelsBand::CancelDelete)
        .Method("ExportTyped", &MyLevelsBand::ExportTyped)
        .Method("CloseExport", &MyLevelsBand::CloseExport)
        .Method("ImportTyped", &MyLevelsBand::ImportTyped)
        .Method("OpenMake", &MyLevelsBand::OpenMake)
        .Method("CloseMake", &MyLevelsBand::CloseMake)
        .Method("MakeCopy", &MyLevelsBand::MakeCopy)
        .Method("ScrollToBand", &MyLevelsBand::ScrollToBand);
}

void MyLevelsBand::Start() {
    if (rowTemplate) {
        // The template itself stays hidden and serves as the pattern: its position is the first
        // row's, and later rows step down by rowHeight. With the template at -50 and a height of
        // 100, the rows stand at -50, -150 and -250.
        rowTemplate->SetActive(false);
        Vec2 first = rowTemplate->GetComponent<RectTransform>()
                         ? rowTemplate->GetComponent<RectTransform>()->anchoredPosition
                         : Vec2{};
        for (int k = 0; k < rowsPerPage; ++k) {
            Node* row = GetScene().Instantiate(*rowTemplate, rowTemplate->GetParent());
            std::string name = "MyLevel" + std::to_string(k + 1);
            row->name = name;
            if (auto* rect = row->GetComponent<RectTransform>())
                rect->anchoredPosition = {first.x, first.y - rowHeight * static_cast<float>(k)};
            // Named by row, so a script presses "MyLevel2Delete" as a finger would.
            for (const char* part : {"Edit", "Share", "Delete"})
                if (Node* child = Child(*row, part)) child->name = name + part;
            // The listeners hold the row number, not a file, so they are added once and stay right
            // when a page turn puts another file in the row.
            if (auto* b = row->GetComponent<Button>())
                b->onClick.AddListener([this, k] { PlayRow(k); });
            // The parts were renamed just above, so they are looked up by row name and part
            // together; Refresh builds the same names.
            if (Node* n = Child(*row, name + "Edit"))
                if (auto* b = n->GetComponent<Button>())
                    b->onClick.AddListener([this, k] { EditRow(k); });
            if (Node* n = Child(*row, name + "Share"))
                if (auto* b = n->GetComponent<Button>())
                    b->onClick.AddListener([this, k] { AskExport(k); });
            if (Node* n = Child(*row, name + "Delete"))
                if (auto* b = n->GetComponent<Button>())
                    b->onClick.AddListener([this, k] { AskDelete(k); });
            rows.push_back(row);
        }
    }
    // A button's place in the list is the theme number it makes, so reordering the list changes
    // what the buttons do.
    for (size_t t = 0; t < makeThemes.size(); ++t)
        if (auto* b = makeThemes[t] ? makeThemes[t]->GetComponent<Button>() : nullptr)
            b->onClick.AddListener([this, t] { MakeNew(static_cast<int>(t)); });
    // Must come before Refresh, which fills the rows for this page and clamps it if the list has
    // since grown shorter.
    if (auto* back = GetEngine().FindPlugin<Return>()) page = back->page;
    // A page has no folders to type: its picker brings files in and downloads take them out.
    if (importPath && FileExchange::InBrowser()) importPath->GetNode().SetActive(false);
    Refresh();
}

// Before Start there are no rows to fill, and Start refreshes by itself once it has made them.
void MyLevelsBand::OnEnable() {
    // The folder may have changed while the map was closed (an import from the command line).
    if (!rows.empty()) Refresh();
}

void MyLevelsBand::Update() {
    std::string picked, pickedName;
    // A file chosen in the picker arrives some frames after ImportTyped opened it, so it is asked
    // for here each frame.
    if (FileExchange::TakePicked(picked, pickedName)) ImportFile(picked, pickedName);
    UIManager* map = UIManager::instance;
    auto* band = GetNode().GetComponent<RectTransform>();
    auto* view = map && map->mapScrollRect
                     ? map->mapScrollRect->GetNode().GetComponent<RectTransform>()
                     : nullptr;
    if (!shortcut || !band || !view) return;
    // Once the band reaches the upper half of the view, the button would only stand over it.
    RectTransform::Rect b = band->GetScreenRect(), v = view->GetScreenRect();
    // Screen y grows downward. For a view at 100 with height 800 the middle is 500: a band whose
    // top is at 650 keeps the shortcut, one at 400 hides it.
    shortcut->SetActive(b.y > v.y + v.height / 2);
}

void MyLevelsBand::Refresh() {
    PlayerLevels levels(GetEngine());
    std::vector<PlayerLevels::Entry> all = levels.List();
    // Rounds up: 7 levels at 3 rows make (7 + 2) / 3 = 3 pages. An empty list would give 0, so it
    // is raised to one page, which keeps the clamp below valid.
    pages = std::max(1, (static_cast<int>(all.size()) + rowsPerPage - 1) / rowsPerPage);
    // Deleting the last level on the last page leaves page past the end; this steps back to the
    // page before.
    page = std::clamp(page, 0, pages - 1);
    shown.clear();
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        // Pages count from 0: page 2 with 3 rows starts at level index 6, so its second row shows
        // index 7.
        size_t i = static_cast<size_t>(page * rowsPerPage + k);
        Node* row = rows[k];
        if (i >= all.size()) {
            row->SetActive(false);
            continue;
        }
        const PlayerLevels::Entry& e = all[i];
        // Files fill the rows from the top without gaps, so an index in shown is also the row's
        // number; FileOfRow relies on this.
        shown.push_back({e.file, e.name});
        row->SetActive(true);
        std::string prefix = row->name;
        if (Node* name = Child(*row, "Name"))
            if (auto* words = name->GetComponent<Text>()) words->SetText(e.name);
        if (Node* stars = Child(*row, "Stars")) {
            stars->SetActive(!e.damaged);
            if (auto* image = stars->GetComponent<Image>()) image->SetSprite(StarsSprite(e.best));
        }
        if (Node* damaged = Child(*row, "Damaged")) damaged->SetActive(e.damaged);
        // A damaged file is the player's to mend by hand; the game only says so.
        if (auto* b = row->GetComponent<Button>()) b->SetInteractable(!e.damaged);
        for (const char* part : {"Edit", "Share", "Delete"})
            SetInteractable(Child(*row, prefix + part), !e.damaged);
    }
    if (emptyLine) emptyLine->SetActive(all.empty());
    if (pageText) pageText->SetText(std::to_string(page + 1) + " / " + std::to_string(pages));
    if (pageText) pageText->GetNode().SetActive(pages > 1);
    if (previousPage) previousPage->SetActive(pages > 1);
    if (nextPage) nextPage->SetActive(pages > 1);
    // The page buttons stop at both ends instead of wrapping round.
    SetInteractable(previousPage, page > 0);
    SetInteractable(nextPage, page + 1 < pages);
}

void MyLevelsBand::NextPage() {
    if (page + 1 < pages) ++page;
    Refresh();
}

void MyLevelsBand::PreviousPage() {
    if (page > 0) --page;
    Refresh();
}

// An empty answer means the row holds no file; the row actions take it as nothing to do. A
// non-empty one also proves that shown[row] exists.
std::string MyLevelsBand::FileOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(shown.size()) ? shown[row].file : "";
}

// A negative n means the words take no number; zero is still passed on as one.
void MyLevelsBand::Say(const std::string& textId, long long n) {
    if (!said) return;
    if (n >= 0)
        said->SetTextId(textId, {{"n", n}});
    else
        said->SetTextId(textId);
}

void MyLevelsBand::PlayRow(int row) {
    std::string file = FileOfRow(row);
    if (file.empty()) return;
    UIManager* map = UIManager::instance;
    if (map && map->IsMapScrolling()) return;
    PlayerLevels levels(GetEngine());
    std::string text;
    // A non-empty result is a fault: the file may have gone or changed since the list was made, so
    // the list is read again instead of playing.
    if (!levels.Load(file, text).empty()) return Refresh();
    int at = page;
    Log::Info("My levels: playing '" + file + "'");
    // The callback holds copies of the text and the page and not this component, which may be gone
    // when the level ends. Stars are recorded against the level's text, not its file name.
    CustomLevel::Play(GetEngine(), text, [text, at](Engine& e, const CustomLevel::Outcome& o) {
        // Best stars apart from the hundred levels' ratings: the star total never sees them.
        if (o.won) PlayerLevels(e).RecordStars(text, o.rating);
        ReturnToBand(e, at);
    });
}

void MyLevelsBand::EditRow(int row) {
    std::string file = FileOfRow(row);
    if (file.empty()) return;
    PlayerLevels levels(GetEngine());
    std::string text;
    if (!levels.Load(file, text).empty()) return Refresh();
    // The hooks go on the session that opening creates, so they are set only after it succeeds.
    // Passing the file makes a save go over this level.
    if (EditorSession::OpenText(GetEngine(), text, "mylevels:" + file))
        HookEditor(GetEngine(), file, page);
}

void MyLevelsBand::AskDelete(int row) {
    // Keeps the file name instead of the row number, so a refresh while the panel is open can't
    // change which level gets deleted.
    pendingDelete = FileOfRow(row);
    if (pendingDelete.empty()) return;
    if (deleteName) deleteName->SetText(shown[row].name);
    if (deletePanel) deletePanel->SetActive(true);
}

void MyLevelsBand::ConfirmDelete() {
    if (deletePanel) deletePanel->SetActive(false);
    // Cleared after each answer, so a second press finds nothing pending and deletes nothing.
    if (pendingDelete.empty()) return;
    PlayerLevels levels(GetEngine());
    if (!levels.Delete(pendingDelete).empty()) Say(TextId("mylevels.not_saved"));
    pendingDelete.clear();
    Refresh();
}

void MyLevelsBand::CancelDelete() {
    pendingDelete.clear();
    if (deletePanel) deletePanel->SetActive(false);
}

void MyLevelsBand::AskExport(int row) {
    pendingExport = FileOfRow(row);
    if (pendingExport.empty()) return;
    // In a browser the download is offered at once, with no folder to ask for, so the pending name
    // is dropped here and the panel stays closed.
    if (FileExchange::InBrowser()) {
        PlayerLevels levels(GetEngine());
        std::string text;
        bool ok =
            levels.Load(pendingExport, text).empty() && FileExchange::Download(pendingExport, text);
        if (ok) Log::Info("My levels: offered '" + pendingExport + "' as a download");
        pendingExport.clear();
        return Say(ok ? TextId("mylevels.exported") : TextId("mylevels.export_failed"));
    }
    if (exportName) exportName->SetText(shown[row].name);
    // The home folder to start from: a place the player can find again.
    if (exportFolder && exportFolder->text.empty())
        if (const char* home = std::getenv("HOME"); home && *home) exportFolder->SetText(home);
    if (exportPanel) exportPanel->SetActive(true);
}

void MyLevelsBand::ExportTyped() {
    if (pendingExport.empty()) return CloseExport();
    PlayerLevels levels(GetEngine());
    std::string written;
    std::string folder = exportFolder ? Trimmed(exportFolder->text) : "";
    bool ok = levels.Export(pendingExport, folder, written).empty();
    Say(ok ? TextId("mylevels.exported") : TextId("mylevels.export_failed"));
    // After a failure the panel and the pending file stay, so the player can correct the folder
    // and press again.
    if (ok) CloseExport();
}

void MyLevelsBand::CloseExport() {
    pendingExport.clear();
    if (exportPanel) exportPanel->SetActive(false);
}

void MyLevelsBand::ImportTyped() {
    // When a picker opens, this press is done and Update imports the chosen file later; otherwise
    // the typed path is used.
    if (FileExchange::Pick(PlayerLevels::kMaxFileBytes)) return;
    // The import runs first, with or without a field, and the field is emptied after a success
    // alone, so a mistyped path can be corrected.
    if (ImportFile(importPath ? Trimmed(importPath->text) : "", "") && importPath)
        importPath->SetText("");
}

// Picked and typed files both end here. The label carries the picked file's name and is empty for
// a typed path.
bool MyLevelsBand::ImportFile(const std::string& path, const std::string& label) {
    PlayerLevels levels(GetEngine());
    std::string saved;
    std::string fault = levels.Import(path, saved, label);
    if (fault.empty()) {
        Say(TextId("mylevels.imported"));
    } else {
        // Tells a store that can't save apart from a file that could not be taken in, since the
        // player can mend just the second by choosing another file.
        Say(GetEngine().GetStore().CanSave() ? TextId("mylevels.import_failed")
                                             : TextId("mylevels.not_saved"));
    }
    Refresh();
    return fault.empty();
}

void MyLevelsBand::OpenMake() {
    int open = Gamedata::GetTotalUnlockedTheme();
    // The unlocked value is itself an open theme: 2 enables themes 0, 1 and 2. MakeNew tests the
    // same bound again.
    for (size_t t = 0; t < makeThemes.size(); ++t)
        SetInteractable(makeThemes[t], static_cast<int>(t) <= open);
    if (makePanel) makePanel->SetActive(true);
}

void MyLevelsBand::CloseMake() {
    if (makePanel) makePanel->SetActive(false);
}

void MyLevelsBand::MakeNew(int theme) {
    if (theme < 0 || theme > Gamedata::GetTotalUnlockedTheme()) return;
    CloseMake();
    // The empty file name makes the first save create a new level file.
    if (EditorSession::OpenNew(GetEngine(), theme)) HookEditor(GetEngine(), "", page);
}

void MyLevelsBand::MakeCopy() {
    std::string typed = copyNumber ? Trimmed(copyNumber->text) : "";
    int n = 0;
    auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), n);
    // The whole text must be a number: "12a" parses as 12 but stops before the end, and a number
    // too big for an int sets ec. Both are refused, as are 0 and numbers above the level count,
    // which the message names.
    if (typed.empty() || ec != std::errc() || end != typed.data() + typed.size() || n < 1 ||
        n > StoredProgress::LevelCount) {
        Log::Error("My levels: there is no level '" + ClipForLog(typed) + "' to copy");
        return Say(TextId("mylevels.copy_bad"), StoredProgress::LevelCount);
    }
    CloseMake();
    if (EditorSession::OpenCopy(GetEngine(), n)) HookEditor(GetEngine(), "", page);
}

void MyLevelsBand::ShowBand() {
    UIManager* map = UIManager::instance;
    if (!map) return;
    map->ActivateLevelMap();
    map->OnLevelMapButton();
    ScrollToBand();
}

void MyLevelsBand::ScrollToBand() {
    UIManager* map = UIManager::instance;
    auto* rect = GetNode().GetComponent<RectTransform>();
    if (!map) return;
    // The scroll view works out which position shows the band, and the map does the moving.
    // Without a scroll view or a rectangle on this node nothing moves.
    if (map->mapScrollRect && rect)
        map->ShowMapAt(map->mapScrollRect->VerticalPositionShowing(*rect, 0));
}

}  // namespace sluice
