#pragma once
// What the C++ asks of the page around it: the JavaScript functions of
// page/kelvara-library.js. Strings are UTF-8; a returned string is the
// caller's to free.

extern "C" {

// The page's address query ("?a=1&b"), or "" without one.
char* kelvara_page_query();
// The CSS size the canvas takes in the viewport now (see kelvara-pre.js).
void kelvara_page_canvas_size(int* width, int* height);
// The game has made its canvas at its size: the page may fit it to the viewport.
void kelvara_page_canvas_made();
// What runs the browser's WebGL (a GPU's name, or a CPU rasteriser's such
// as SwiftShader), or "" without WebGL.
char* kelvara_page_webgl_renderer();
// Whether this tab holds the store (another tab of the game may).
bool kelvara_page_owns_store();
// Whether the store's folder is kept in IndexedDB (false: in memory only).
bool kelvara_page_store_is_persistent();

void kelvara_page_log(const char* line);
void kelvara_page_show_alert(const char* message, const char* title);
void kelvara_page_show_more_button(bool shown);
// The page's share sheet where the browser has one, else a note.
void kelvara_page_share(const char* text);
void kelvara_page_open_url(const char* url);
bool kelvara_page_is_online();
// A playing simulated video: its network, the whole seconds left; or none.
void kelvara_page_show_video(const char* network, int secondsLeft);
void kelvara_page_hide_video();
// An animation frame has been done: the wall time the game's work in it took.
void kelvara_page_frame_done(double workMilliseconds);
// The end of a scripted run: its exit status and message.
void kelvara_page_script_ended(int status, const char* message);

// A snapshot of the store's folder to IndexedDB, holding `commits` commits.
void kelvara_store_sync(int commits);
}
