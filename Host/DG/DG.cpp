/*
 * Implements dialogs, palettes and buttons over native windows, together with the User functions
 * that act on them as a person would. A palette enters a shared list when constructed and leaves
 * it when destroyed, and User::Palettes gives out that list. Buttons register with their panel,
 * and observers attach to panels or buttons. User::Click and User::RequestClose check the
 * palette's state first and then call the observers in the order they were attached.
 */
#include "DG.hpp"

#include "Win/WinUser.hpp"

#include <algorithm>

namespace DG {

namespace {

std::vector<Palette*>& LivePalettes()
{
    // Allocated once and never freed, so a palette destroyed during static destruction can still
    // take itself off the list.
    static auto* list = new std::vector<Palette*>();
    return *list;
}

// The native window of every dialog: nothing to do beyond what Windows does.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefWindowProc would destroy the window on WM_CLOSE and leave Dialog::window holding a dead
    // handle.
    if (message == WM_CLOSE) return 0;  // the dialog manager closes its dialogs itself
    return DefWindowProcA(window, message, wParam, lParam);
}

template <typename T>
void Remove(std::vector<T*>& list, T* item)
{
    // Removing an item that is not in the list changes nothing, so detaching twice is harmless.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PanelObserver::~PanelObserver() = default;
void PanelObserver::PanelOpened(const PanelOpenEvent&) {}
void PanelObserver::PanelClosed(const PanelCloseEvent&) {}
void PanelObserver::PanelCloseRequested(const PanelCloseRequestEvent&, bool*) {}
void PanelObserver::PanelIdle(const PanelIdleEvent&) {}

ButtonItemObserver::~ButtonItemObserver() = default;
void ButtonItemObserver::ButtonClicked(const ButtonClickEvent&) {}

Panel::~Panel() = default;

void Panel::Attach(PanelObserver& observer)
{
    // A second attach of the same observer is ignored, so it gets each event once.
    if (std::find(observers.begin(), observers.end(), &observer) == observers.end()) observers.push_back(&observer);
}

void Panel::Detach(PanelObserver& observer) { Remove(observers, &observer); }
void Panel::EnableItems() { itemsEnabled = true; }
void Panel::DisableItems() { itemsEnabled = false; }
void Panel::ShowItems() {}
void Panel::HideItems() {}

Dialog::Dialog(const Rect& rect) : clientRect(rect)
{
    window = Win::CreateWindow("DG_Dialog", "", &DialogWindowProc, SW_HIDE);
}

Dialog::~Dialog()
{
    if (window != nullptr) DestroyWindow(window);
}

void Dialog::SetClientRect(const Rect& rect, short, bool) { clientRect = rect; }

ModelessBase::~ModelessBase() = default;

void ModelessBase::BeginEventProcessing()
{
    if (processing) return;
    // Set before the observers run, so a nested call from PanelOpened returns at once.
    processing = true;
    // Iterating a copy lets observers attach or detach meanwhile; one detached during the loop is
    // still called, so it must stay alive until the loop ends.
    std::vector<PanelObserver*> copy = observers;
    for (PanelObserver* o : copy) o->PanelOpened(PanelOpenEvent{this});
}

void ModelessBase::Show(short)
{
    visible = true;
    ShowWindow(window, SW_SHOW);
}

void ModelessBase::Hide()
{
    visible = false;
    ShowWindow(window, SW_HIDE);
}

// The rectangle comes from position and size: x 100 and width 300 give a right edge of 400, cast
// because adding shorts yields an int.
Palette::Palette(const Point& position, short width, short height, const GS::Guid& dialogGuid, short, short, short,
                 short, UInt32)
    : ModelessBase(Rect(position.x, position.y, static_cast<short>(position.x + width),
                        static_cast<short>(position.y + height))),
      guid(dialogGuid)
{
    LivePalettes().push_back(this);
}

Palette::~Palette()
{
    // Observers are told nothing here: a deriving palette is already gone.
    Remove(LivePalettes(), this);
}

Button::Button(Panel& panel, const Rect& rect, short, short) : panel(&panel), rect(rect)
{
    panel.items.push_back(this);
}

Button::~Button()
{
    // The panel must still exist here. That holds for buttons that are members of a deriving
    // palette, since members are destroyed before the Panel base.
    if (panel != nullptr) Remove(panel->items, this);
}

void Button::Attach(ButtonItemObserver& observer)
{
    if (std::find(observers.begin(), observers.end(), &observer) == observers.end()) observers.push_back(&observer);
}

void Button::Detach(ButtonItemObserver& observer) { Remove(observers, &observer); }

std::vector<Palette*> User::Palettes() { return LivePalettes(); }

bool User::Click(Button& button)
{
    // The cast gives null for a panel that is not modeless, and such a click is refused like one
    // on a hidden or disabled palette.
    auto* modeless = dynamic_cast<ModelessBase*>(button.panel);
    if (modeless == nullptr || !modeless->IsVisible() || !modeless->AreItemsEnabled()) return false;
    std::vector<ButtonItemObserver*> copy = button.observers;
    for (ButtonItemObserver* o : copy) o->ButtonClicked(ButtonClickEvent{&button});
    return true;
}

bool User::RequestClose(Palette& palette)
{
    if (!palette.IsVisible()) return false;
    bool accepted = true;
    std::vector<PanelObserver*> copy = palette.observers;
    // All observers share one flag that starts true, so the last one to write it decides; the
    // palette itself is neither hidden nor destroyed here.
    for (PanelObserver* o : copy) o->PanelCloseRequested(PanelCloseRequestEvent{&palette}, &accepted);
    return accepted;
}

}  // namespace DG
