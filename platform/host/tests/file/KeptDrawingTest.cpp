// A drawing ezdxf wrote with entities the drawing library does not model,
// opened and saved by zarn, reads back in ezdxf with every entity of every
// kind and the attribute's value; OPEN said what it kept unchanged. A
// drawing of another program that needed repairs says what was repaired
// and counts as changed; one whose solid holds another modeler's data says
// so, and does not.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

class KeptDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = zarnTestTempDir() + "/" + test->name();
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "' && mkdir -p '" + m_dir + "'").c_str()), 0);
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // A script of the drawing tests' data with the arguments: its output,
    // or a failure.
    std::string python(const std::string& script, const std::string& arguments)
    {
        const std::string command = ztesting::python3() + " '" ZARN_DXF_DATA "/" + script + "' " + arguments + " >'" +
            path("python.out") + "' 2>'" + path("python.err") + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << ": " << zarnReadFile(path("python.err"));
        return zarnReadFile(path("python.out"));
    }

    // ezdxf's "TYPE HANDLE LAYER" lines, sorted.
    std::vector<std::string> entitiesIn(const std::string& file)
    {
        std::vector<std::string> lines;
        std::istringstream listing(python("list_dxf_entities.py", "'" + file + "'"));
        for (std::string line; std::getline(listing, line);)
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // zarn without modules on the script; its output.
    std::string zarn(const std::string& script)
    {
        EXPECT_TRUE(zarnWriteFile(path("run.scr"), script));
        const std::string command = "cd '" + m_dir + "' && ZARN_LANGUAGE=en ZARN_REGISTRY='" + path("registry.reg") +
            "' '" ZARN_EXECUTABLE "' --modules '' run.scr >stdout 2>stderr";
        EXPECT_EQ(std::system(command.c_str()), 0) << zarnReadFile(path("stderr"));
        return zarnReadFile(path("stdout"));
    }

private:
    std::string m_dir;
};

TEST_F(KeptDrawingTest, OpenAndSaveHandEveryEntityBack)
{
    python("write_unmodelled_sample.py", "'" + path("ezdxf.dxf") + "' R2010");
    const std::string out = zarn("OPEN " + path("ezdxf.dxf") + "\nSAVEAS " + path("saved.dxf") + "\n");

    const size_t kept = out.find("\nObjects kept as read and saved unchanged: ");
    ASSERT_NE(kept, std::string::npos) << out;
    const std::string line = out.substr(kept + 1, out.find('\n', kept + 1) - kept - 1);
    for (const char* kind : {" 1 WIPEOUT"})
        EXPECT_NE(line.find(kind), std::string::npos) << kind << " in " << line;
    // Dimensions, leaders and multileaders are modelled.
    for (const char* kind : {" DIMENSION", " LEADER,", " MULTILEADER"})
        EXPECT_EQ(line.find(kind), std::string::npos) << kind << " in " << line;

    const std::vector<std::string> saved = entitiesIn(path("saved.dxf"));
    EXPECT_EQ(saved, entitiesIn(path("ezdxf.dxf")));
    for (const char* type : {"MTEXT", "HATCH", "DIMENSION", "LEADER", "ATTDEF", "ATTRIB", "INSERT", "LINE", "IMAGE",
                             "POLYLINE"}) {
        EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                                [&](const std::string& entity) { return entity.rfind(std::string(type) + " ", 0) == 0; }))
            << "no " << type;
    }
    const std::string attributes = python("list_dxf_texts.py", "'" + path("saved.dxf") + "'");
    EXPECT_NE(attributes.find(" VALUE 42\n"), std::string::npos) << attributes;
}

// ALL takes every entity of the space but those on frozen layers, kept
// ones among them, and LIST names each by its kind; ERASE leaves the one
// on a locked layer.
TEST_F(KeptDrawingTest, AllTakesKeptEntitiesAndListNamesTheirKinds)
{
    python("write_selection_kinds.py", "'" + path("kinds.dxf") + "'");
    const std::string out =
        zarn("OPEN " + path("kinds.dxf") + "\nLIST ALL\n\nERASE ALL\n\nSAVEAS " + path("erased.dxf") + "\n");
    EXPECT_NE(out.find("Select objects: ALL\n8 found\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Select objects: ALL\n7 found\n1 was on a locked layer.\n"), std::string::npos) << out;
    for (const char* kind : {"LINE       Layer: \"0\"", "WIPEOUT    Layer", "PDFUNDERLAY Layer", "DWFUNDERLAY Layer",
                             "DGNUNDERLAY Layer", "IMAGE      Layer", "MULTILEADER Layer",
                             "LINE       Layer: \"Locked\""})
        EXPECT_NE(out.find(std::string("\n                  ") + kind), std::string::npos) << kind << "\n" << out;
    // "TYPE HANDLE LAYER" of what is left in the file (block contents too).
    std::vector<std::string> left;
    for (const std::string& entity : entitiesIn(path("erased.dxf"))) {
        const std::string type = entity.substr(0, entity.find(' '));
        const std::string layer = entity.substr(entity.rfind(' ') + 1);
        if (layer != "0" || (type != "LWPOLYLINE" && type != "SOLID"))
            left.push_back(type + " " + layer);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"CIRCLE Frozen", "LINE Locked"}));
}

TEST_F(KeptDrawingTest, ARepairedDrawingSaysWhatAndCountsAsChanged)
{
    const std::string foreign = ZARN_DXF_DATA "/foreign/";
    std::string out = zarn("OPEN " + foreign + "unreadable_object.dxf\nSETVAR DBMOD\nSAVEAS " + path("saved.dxf") +
                           "\nSETVAR DBMOD\nOPEN " + path("saved.dxf") + "\nSETVAR DBMOD\n");
    const size_t repaired = out.find("\nRepaired on reading: ");
    ASSERT_NE(repaired, std::string::npos) << out;
    const size_t dropped = out.find("\nDropped the LINE 30 at line 127: \"ten\" is no number (group 11).\n");
    EXPECT_GT(dropped, repaired) << out;
    const size_t changed = out.find("DBMOD = 1");
    const size_t saved = out.find("DBMOD = 0", changed);
    EXPECT_GT(changed, dropped) << out;
    ASSERT_NE(saved, std::string::npos) << out;
    // Our own copy opens as it stands.
    EXPECT_EQ(out.find("\nRepaired on reading: ", saved), std::string::npos) << out;
    EXPECT_NE(out.find("DBMOD = 0", saved + 1), std::string::npos) << out;

    out = zarn("OPEN " + foreign + "ezdxf/ezdxf_r2000.dxf\nSETVAR DBMOD\n");
    EXPECT_NE(out.find("\nKept but not drawn or measured (modeler data that cannot be read): 1 3DSOLID.\n"),
              std::string::npos) << out;
    EXPECT_EQ(out.find("\nRepaired on reading: "), std::string::npos) << out;
    EXPECT_NE(out.find("DBMOD = 0"), std::string::npos) << out;
}

}  // namespace
