// Stories: [{index, level, name}] lowest first, the current story and the database offset.
#include "ProjectFileAreas.hpp"

namespace Sim::ProjectFile {

Json::Value SaveStories(const StoryStore& stories)
{
    Json::Value out(Json::objectValue);
    Json::Value& list = out["list"] = Json::Value(Json::arrayValue);
    for (const SimStory& s : stories.All()) {
        Json::Value story(Json::objectValue);
        story["index"] = s.index;
        story["level"] = s.level;
        story["name"] = ProjectJson::Text(s.name);
        list.append(story);
    }
    out["current"] = stories.Current();
    ProjectJson::FieldWriter fields(out);
    fields("databaseOffset", stories.databaseOffset);
    return out;
}

void LoadStories(const At& at, StoryStore& stories)
{
    ProjectJson::FieldReader fields(at);
    // This key and the next are read by hand below, so they are announced to the reader before
    // Finish.
    fields.Allow("list");
    fields.Allow("current");
    fields("databaseOffset", stories.databaseOffset);
    fields.Finish();

    const At list = at.Member("list");
    // Fail has to leave the function here, since levels.back() below needs at least one story.
    if (list.Size() == 0) list.Fail("a project holds at least one story");
    std::vector<SimStory> levels;
    Int16 first = 0;
    for (Json::ArrayIndex i = 0; i < list.Size(); ++i) {
        const At item = list.Item(i);
        ProjectJson::FieldReader story(item);
        SimStory s;
        story("index", s.index);
        story("level", s.level);
        story.Allow("name");
        story.Finish();
        if (!item.Has("index")) item.Fail("the story has no index");
        if (item.Has("name")) s.name = item.Member("name").Units();
        // On the first pass levels is still empty, so this branch also keeps back() from being
        // reached.
        if (i == 0) first = s.index;
        else if (s.index != levels.back().index + 1)
            item.Member("index").Fail("the stories' indices must follow one another, lowest first");
        levels.push_back(s);
    }
    // The indices have no gaps, so it is enough that the first is not above 0 and the last not
    // below it: -2 to 1 passes, while 1 to 3 and -3 to -1 fail.
    if (first > 0 || levels.back().index < 0) list.Fail("the stories must include story 0");
    // The new stories must be in place before GoTo can pick the current one among them.
    stories.Reset(first, levels);
    if (at.Has("current")) {
        const At current = at.Member("current");
        // The bounds are those of Int16, so the cast cannot change the number.
        if (stories.GoTo(static_cast<Int16>(current.Integer(-32768, 32767))) != NoError)
            current.Fail("no such story");
    } else {
        stories.GoTo(0);
    }
}

}  // namespace Sim::ProjectFile
