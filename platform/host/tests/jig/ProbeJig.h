#pragma once
// A jig that acquires one kind of value per sample, as the system's jigs
// do, and keeps what it was given; and a fixture with a fresh host.
#include "../HostTestSupport.h"

#include <host/Editor.h>
#include <host/Jig.h>

#include <drawing/DbEntity.h>

#include <string>
#include <vector>

class ProbeJig : public KvEdJig {
public:
    enum class Kind { kPoint, kPointFromBase, kDist, kDistFromBase, kDistEx, kAngle, kAngleFromBase, kString };

    explicit ProbeJig(Kind kind, const OdGePoint3d& base = OdGePoint3d::kOrigin)
        : m_kind(kind)
        , m_base(base)
    {
        setDispPrompt(L"\nDrag: ");
    }

    DragStatus sampler() override
    {
        DragStatus status = kNormal;
        switch (m_kind) {
        case Kind::kPoint:
        case Kind::kPointFromBase: {
            OdGePoint3d sampled;
            status = m_kind == Kind::kPoint ? acquirePoint(sampled) : acquirePoint(sampled, m_base);
            if (status == kOther)
                keepOtherInput();
            if (status != kNormal)
                return status;
            if (sampled.isEqualTo(point))
                return kNoChange;
            point = sampled;
            break;
        }
        case Kind::kDist:
        case Kind::kDistFromBase:
        case Kind::kDistEx:
        case Kind::kAngle:
        case Kind::kAngleFromBase: {
            double sampled = 0.0;
            if (m_kind == Kind::kDist)
                status = acquireDist(sampled);
            else if (m_kind == Kind::kDistFromBase)
                status = acquireDist(sampled, m_base);
            else if (m_kind == Kind::kDistEx)
                status = acquireDistEx(sampled, m_base, point, picked);
            else if (m_kind == Kind::kAngle)
                status = acquireAngle(sampled);
            else
                status = acquireAngleEx(sampled, m_base);
            if (status != kNormal)
                return status;
            if (sampled == value)
                return kNoChange;
            value = sampled;
            break;
        }
        case Kind::kString: {
            wchar_t buffer[8] = {};
            status = acquireString(buffer, 8);
            text = buffer;
            return status;
        }
        }
        values.push_back(m_kind == Kind::kPoint || m_kind == Kind::kPointFromBase ? point.x : value);
        typed.push_back(acquiredPointTyped());
        return status;
    }

    bool update() override
    {
        ++updates;
        return true;
    }

    OdDbEntity* entity() const override { return preview; }

    // The text of other input (kOther), as the system's jigs read it.
    void keepOtherInput()
    {
        wchar_t buffer[64] = {};
        acquireString(buffer, 64);
        text = buffer;
    }

    OdGePoint3d point;
    double value = 0.0;
    bool picked = false;
    std::wstring text;
    std::vector<double> values;   // each changed sample (x of points)
    std::vector<bool> typed;      // each changed sample: a typed point
    int updates = 0;
    OdDbEntity* preview = nullptr;

private:
    Kind m_kind;
    OdGePoint3d m_base;
};

class JigTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        zarnClearDragLog();
    }

    // A point answered at a point prompt: the pointer is there until a
    // drag takes a point.
    static void pointAt(const wchar_t* typed)
    {
        input(typed);
        double point[3] = {};
        ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    }

    static void expectPoint(const OdGePoint3d& actual, double x, double y, double z)
    {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
        EXPECT_NEAR(actual.z, z, 1e-9);
    }
};
