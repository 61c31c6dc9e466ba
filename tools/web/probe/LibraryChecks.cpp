/*
 * Puts nine libraries to work, one function each, on a small task whose result is known beforehand
 * or can be tested for sense. The tasks use the asset folder, files under /tmp or plain memory. A
 * check stops at its first failure and returns the reason, often the library's own error text; a
 * success returns a summary with measured values. The checks do not depend on one another's
 * results, and libraryChecks pairs each with its library's name for the caller to run.
 */
#include "LibraryChecks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <chipmunk/chipmunk.h>
#include <sqlite3.h>
#include <zip.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace probe {
namespace {

// The first snprintf only measures and the second writes: "%d rows" with 100 needs 8 characters,
// plus the terminator that lands on the string's own. Values pass through C varargs, so strings
// must come as c_str().
template <typename... Values>
std::string formatted(const char* format, Values... values) {
    int size = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// The name is appended as it stands, so the folder constant has to end with a separator.
std::string asset(const char* name) {
    return std::string(kAssetFolder) + name;
}

// Library error texts become a std::string on the way in, so later library calls cannot overwrite
// the reason.
CheckResult failed(std::string why) {
    return {false, std::move(why)};
}

CheckResult checkImage() {
    const int formats = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the formats that are ready, so a non-zero result is not enough: both bits
    // must be set.
    if ((IMG_Init(formats) & formats) != formats) return failed(IMG_GetError());
    std::string detail;
    for (const char* name : {"splash_screen_android.png", "bg_collect.jpg"}) {
        SDL_Surface* picture = IMG_Load(asset(name).c_str());
        if (picture == nullptr) return failed(std::string(name) + ": " + IMG_GetError());
        detail += formatted("%s %dx%d, ", name, picture->w, picture->h);
        SDL_FreeSurface(picture);
    }

    // Screenshots are PNGs written by SDL_image: one pixel colour must survive.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which lets the check
    // below compare raw bytes.
    SDL_FillRect(shot, nullptr, SDL_MapRGBA(shot->format, 10, 200, 30, 255));
    const char* path = "/tmp/probe-shot.png";
    bool saved = IMG_SavePNG(shot, path) == 0;
    SDL_FreeSurface(shot);
    if (!saved) return failed(std::string("IMG_SavePNG: ") + IMG_GetError());
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) return failed(std::string("saved PNG: ") + IMG_GetError());
    // The loader picks its own pixel layout for a PNG, so the picture is converted back before its
    // bytes are compared.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const Uint8 expected[] = {10, 200, 30, 255};
    // Compares the size and the first pixel's four bytes. Unequal sides would reveal a swapped
    // width and height, and a failed conversion counts as a difference.
    bool same = pixels != nullptr && pixels->w == 7 && pixels->h == 5 &&
                std::memcmp(pixels->pixels, expected, sizeof expected) == 0;
    SDL_FreeSurface(pixels);
    if (!same) return failed("a saved PNG read back differs");
    return {true, detail + "a 7x5 PNG saved and read back"};
}

// Draws a word and counts the pixels that are more than half opaque, which proves that glyphs were
// rasterised and not just that the font opened.
CheckResult checkTtf() {
    if (TTF_Init() != 0) return failed(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(asset("Arial.ttf").c_str(), 48);
    if (font == nullptr) return failed(TTF_GetError());
    const char* family = TTF_FontFaceFamilyName(font);
    // The family name belongs to the font, so it is copied before the font is closed.
    std::string familyName = family != nullptr ? family : "";
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Kelvara", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (text == nullptr) return failed(TTF_GetError());
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    int w = text->w, h = text->h;
    SDL_FreeSurface(text);
    int inked = 0;
    // A failed conversion skips the loop and leaves inked at 0, which is reported below.
    for (int y = 0; pixels != nullptr && y < pixels->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w; byte 3 of each pixel is its
        // alpha.
        const Uint8* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) inked += row[4 * x + 3] > 128 ? 1 : 0;
    }
    SDL_FreeSurface(pixels);
    if (familyName.empty() || inked == 0) return failed("the font drew nothing");
    int major = 0, minor = 0, patch = 0;
    TTF_GetFreeTypeVersion(&major, &minor, &patch);
    return {true, formatted("FreeType %d.%d.%d, %s: \"Kelvara\" at 48 px is %dx%d, %d pixels inked",
                            major, minor, patch, familyName.c_str(), w, h, inked)};
}

// Decodes a short effect completely and opens a longer piece as music, then starts both. They go
// on playing after the return, so neither is freed here.
CheckResult checkMixer() {
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) return failed(Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) return failed(Mix_GetError());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have been opened with other settings than those asked for, and a loaded chunk
    // is converted to the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_Chunk* effect = Mix_LoadWAV(asset("btn.mp3").c_str());
    if (effect == nullptr) return failed(std::string("btn.mp3: ") + Mix_GetError());
    // Bytes divided by bytes per second: at 44100 Hz with 2 channels of 16 bits, a second takes
    // 176400 bytes, so 88200 bytes last 0.5 s.
    double effectSeconds =
        effect->alen / double(frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    Mix_Music* music = Mix_LoadMUS(asset("bg.mp3").c_str());
    if (music == nullptr) return failed(std::string("bg.mp3: ") + Mix_GetError());
    double musicSeconds = Mix_MusicDuration(music);
    // Channel -1 takes the first free one; the effect plays once, while -1 loops the music without
    // end.
    if (Mix_PlayChannel(-1, effect, 0) < 0 || Mix_PlayMusic(music, -1) != 0) {
        return failed(std::string("playing: ") + Mix_GetError());
    }
    if (effectSeconds <= 0 || musicSeconds <= 0) return failed("an MP3 decoded to nothing");
    return {true, formatted("btn.mp3 decoded to %.2f s at %d Hz, bg.mp3 (%.2f s) playing",
                            effectSeconds, frequency, musicSeconds)};
}

// Drops a ball of radius 10 from height 100 onto a flat line at y 0, so its centre must come to
// rest near y 10.
CheckResult checkChipmunk() {
    cpSpace* space = cpSpaceNew();
    cpSpaceSetGravity(space, cpv(0, -500));
    cpShape* ground = cpSegmentShapeNew(cpSpaceGetStaticBody(space), cpv(-100, 0), cpv(100, 0), 0);
    cpShapeSetFriction(ground, 1);
    cpSpaceAddShape(space, ground);
    cpBody* ball = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 10, cpvzero)));
    cpBodySetPosition(ball, cpv(0, 100));
    cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(ball, 10, cpvzero));
    cpShapeSetElasticity(shape, 0);
    cpShapeSetFriction(shape, 1);
    int contacts = 0;
    // The default handler serves pairs that have no handler of their own, here the ball and the
    // ground. The lambda captures nothing, as a C callback requires, so the counter travels
    // through userData.
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space);
    handler->userData = &contacts;
    handler->beginFunc = [](cpArbiter*, cpSpace*, cpDataPointer counter) -> cpBool {
        ++*static_cast<int*>(counter);
        // Returning false would make the space ignore the collision, and the ball would fall
        // through the ground.
        return cpTrue;
    };
    // 240 steps are 4 seconds; falling 90 units at 500 per second squared takes about 0.6, which
    // leaves ample time to settle.
    for (int step = 0; step < 240; ++step) cpSpaceStep(space, 1.0 / 60);
    cpVect rest = cpBodyGetPosition(ball);
    // Shapes and bodies leave the space before they are freed, so that it holds no dangling
    // pointers. The static body belongs to the space and goes with it.
    cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveShape(space, ground);
    cpSpaceRemoveBody(space, ball);
    cpShapeFree(shape);
    cpShapeFree(ground);
    cpBodyFree(ball);
    cpSpaceFree(space);
    // The margin of half a unit allows for the small overlap the solver tolerates between resting
    // shapes.
    if (contacts == 0 || std::fabs(rest.y - 10) > 0.5 || std::fabs(rest.x) > 0.5) {
        return failed(formatted("the ball ended at (%.2f, %.2f) after %d contacts", rest.x, rest.y,
                                contacts));
    }
    return {true, formatted("%s: a ball dropped from 100 rests at y %.2f, contacts begun: %d",
                            cpVersionString, rest.y, contacts)};
}

CheckResult checkSqlite() {
    const char* path = "/tmp/probe.sqlite";
    // A database left by an earlier run would already hold the table and make CREATE TABLE fail.
    std::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK) return failed(sqlite3_errmsg(db));
    std::string journal;
    // SQLite answers with the mode really in effect and may keep another one without an error, so
    // the answer is stored and compared with "wal" at the end.
    sqlite3_exec(
        db, "PRAGMA journal_mode=WAL",
        [](void* mode, int, char** values, char**) {
            *static_cast<std::string*>(mode) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &journal, nullptr);
    // The BEGIN puts all the inserts into one transaction, ended by the COMMIT below. From here
    // on, written turns false at the first failure and skips the later steps.
    bool written = sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER); BEGIN",
                                nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    written = written && sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?, ?)", -1, &insert,
                                            nullptr) == SQLITE_OK;
    for (int i = 0; written && i < 100; ++i) {
        std::string key = "key" + std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, because key is gone when the round ends.
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i);
        // A statement must be reset before it can be bound and run again.
        written = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    written = written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it is copied before the close.
    std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    if (!written) return failed(error);

    // A fresh connection has to find the rows in the files, not in the first one's memory.
    if (sqlite3_open(path, &db) != SQLITE_OK) return failed(sqlite3_errmsg(db));
    sqlite3_stmt* sum = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*), sum(value) FROM kv", -1, &sum, nullptr);
    bool read = sum != nullptr && sqlite3_step(sum) == SQLITE_ROW;
    int rows = read ? sqlite3_column_int(sum, 0) : 0;
    int total = read ? sqlite3_column_int(sum, 1) : 0;
    sqlite3_finalize(sum);
    sqlite3_close(db);
    if (journal != "wal") return failed("journal mode " + journal + " instead of wal");
    // The values 0 to 99 add up to 99 * 100 / 2 = 4950, so a wrong value shows even when the row
    // count is right.
    if (rows != 100 || total != 4950) return failed(formatted("read back %d rows", rows));
    return {true, formatted("%s, journal mode %s: 100 rows committed, read back after reopening",
                            sqlite3_libversion(), journal.c_str())};
}

// Draws each character from the 36 letters and digits with equal chance; pick includes both ends,
// hence size - 1.
std::string randomPassword() {
    const std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string password;
    for (int i = 0; i < 38; ++i) password += alphabet[pick(seed)];
    return password;
}

// Writes one encrypted entry, then opens the archive again and tries it with a wrong password and
// with the right one.
CheckResult checkZip() {
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) {
        return failed("this libzip cannot encrypt with AES-256");
    }
    const char* path = "/tmp/probe.zip";
    const std::string content = "Kelvara's resources, encrypted with AES-256.";
    const std::string password = randomPassword();
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return failed(formatted("zip_open: error %d", error));
    // The final 0 leaves the buffer with the caller: libzip reads it during zip_close, so content
    // must live until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t entry = zip_file_add(archive, "probe.txt", source, ZIP_FL_OVERWRITE);
    bool written = entry >= 0 && zip_file_set_encryption(archive, static_cast<zip_uint64_t>(entry),
                                                         ZIP_EM_AES_256, password.c_str()) == 0;
    // When the entry could not be set up, the close is skipped; when the close fails, the handle
    // is still valid. Either way it is left to be discarded here, after its error text is copied.
    if (!written || zip_close(archive) != 0) {
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        return failed("writing: " + why);
    }

    archive = zip_open(path, ZIP_RDONLY, &error);
    if (archive == nullptr) return failed(formatted("reopening: error %d", error));
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive, 0, 0, &stat);
    zip_file_t* refused = zip_fopen_encrypted(archive, "probe.txt", 0, "not-the-password");
    // The error code is read at once, before another call on the archive can replace it. Failing
    // for any other reason does not count as a refusal.
    bool refusedWrongPassword =
        refused == nullptr && zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_WRONGPASSWD;
    if (refused != nullptr) zip_fclose(refused);
    // Opened the way the game's unpacker opens its entries.
    zip_set_default_password(archive, password.c_str());
    // One byte more than expected, so an entry that is too long reads back longer and fails the
    // comparison.
    std::string read(content.size() + 1, '\0');
    zip_int64_t length = -1;
    if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
        length = zip_fread(file, read.data(), read.size());
        zip_fclose(file);
    }
    zip_discard(archive);
    // A failed open or read leaves a length of -1, which becomes an empty string and so differs
    // from the content.
    read.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    if (stat.encryption_method != ZIP_EM_AES_256) return failed("the entry was not encrypted");
    if (!refusedWrongPassword) return failed("a wrong password was not refused");
    if (read != content) return failed("the entry read back differs");
    return {true, formatted("%s: an AES-256 entry written, refused with a wrong password, "
                            "read back with the right one",
                            zip_libzip_version())};
}

// Packs 385 copies of a 26-character sentence, 10010 bytes in all, and compares the unpacked text
// with the original.
CheckResult checkZlib() {
    std::string text;
    while (text.size() < 10000) text += "Kelvara runs three lanes. ";
    // compressBound gives the worst case, so the buffer cannot be too small. packedSize goes in as
    // the room available and comes out as the bytes used.
    std::vector<Bytef> packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                 text.size()) != Z_OK) {
        return failed("compress failed");
    }
    // The zlib format does not record the original length, so the buffer is sized from the text
    // itself.
    std::string unpacked(text.size(), '\0');
    uLongf unpackedSize = unpacked.size();
    if (uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize, packed.data(),
                   packedSize) != Z_OK ||
        unpacked != text) {
        return failed("uncompress gave back something else");
    }
    return {true, formatted("%s: %zu bytes packed to %lu and back", zlibVersion(), text.size(),
                            static_cast<unsigned long>(packedSize))};
}

CheckResult checkPugixml() {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(asset("sparkel.plist").c_str());
    if (!parsed) return failed(std::string("sparkel.plist: ") + parsed.description());
    int keys = 0;
    std::string maxParticles;
    // A plist dict lists each key and its value as neighbours, so the value is the key's next
    // sibling; pugixml drops the white space between them by default.
    for (pugi::xml_node key : document.child("plist").child("dict").children("key")) {
        ++keys;
        if (std::string_view(key.text().get()) == "maxParticles") {
            maxParticles = key.next_sibling().text().get();
        }
    }
    if (keys == 0 || maxParticles.empty()) return failed("sparkel.plist: no maxParticles key");
    return {true, formatted("sparkel.plist: %d keys, maxParticles %s", keys, maxParticles.c_str())};
}

CheckResult checkJson() {
    std::ifstream file(asset("box.json"));
    // The false turns exceptions off: a file that is missing or malformed gives a discarded value
    // instead.
    nlohmann::json skeleton = nlohmann::json::parse(file, nullptr, false);
    if (skeleton.is_discarded()) return failed("box.json does not parse");
    // The throwing form is tried as well, to show that an exception raised inside the library can
    // be caught here.
    bool threw = false;
    try {
        (void)nlohmann::json::parse(R"({"bones": [)");
    } catch (const nlohmann::json::parse_error&) {
        threw = true;
    }
    if (!threw) return failed("a cut-off document was not refused with parse_error");
    return {true, formatted("box.json: %zu bones; a cut-off document throws parse_error, caught",
                            skeleton["bones"].size())};
}

}  // namespace

// Only builds the list; no check runs until the caller invokes it.
std::vector<LibraryCheck> libraryChecks() {
    return {
        {"sdl2_image", checkImage},  {"sdl2_ttf", checkTtf},    {"sdl2_mixer", checkMixer},
        {"chipmunk", checkChipmunk}, {"sqlite3", checkSqlite},  {"libzip", checkZip},
        {"zlib", checkZlib},         {"pugixml", checkPugixml}, {"nlohmann_json", checkJson},
    };
}

}  // namespace probe
