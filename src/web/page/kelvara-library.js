// The page's side of web/PageCalls.h: what the C++ asks of the page,
// answered by KelvaraPage (kelvara-pre.js).

mergeInto(LibraryManager.library, {
  kelvara_page_query: function () {
    const text = location.search;
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },
  kelvara_page_webgl_renderer: function () {
    const text = KelvaraPage.webglRenderer();
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },
  kelvara_page_canvas_size: function (width, height) {
    const size = KelvaraPage.canvasSize();
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
  },
  kelvara_page_canvas_made: function () {
    KelvaraPage.canvasMade();
  },
  kelvara_page_owns_store: function () {
    return KelvaraPage.ownsStore;
  },
  kelvara_page_store_is_persistent: function () {
    return KelvaraPage.persistent;
  },
  kelvara_page_log: function (line) {
    console.log(UTF8ToString(line));
  },
  kelvara_page_show_alert: function (message, title) {
    KelvaraPage.alert(UTF8ToString(message), UTF8ToString(title));
  },
  kelvara_page_show_more_button: function (shown) {
    KelvaraPage.showMoreButton(shown);
  },
  kelvara_page_share: function (text) {
    KelvaraPage.share(UTF8ToString(text));
  },
  kelvara_page_open_url: function (url) {
    KelvaraPage.openUrl(UTF8ToString(url));
  },
  kelvara_page_is_online: function () {
    return navigator.onLine;
  },
  kelvara_page_show_video: function (title, seconds) {
    KelvaraPage.showVideo(UTF8ToString(title), seconds);
  },
  kelvara_page_hide_video: function () {
    KelvaraPage.hideVideo();
  },
  kelvara_page_frame_done: function (workMilliseconds) {
    KelvaraPage.frameDone(workMilliseconds);
  },
  kelvara_page_script_ended: function (status, message) {
    KelvaraPage.endScript(status, UTF8ToString(message));
  },
  kelvara_store_sync: function (commits) {
    KelvaraPage.requestSync(commits);
  },
});
