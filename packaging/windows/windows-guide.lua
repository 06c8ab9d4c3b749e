-- SPDX-License-Identifier: GPL-3.0-or-later
-- The guide's Windows edition, for the Windows packages (pandoc --lua-filter): the part on
-- Windows takes the place of the Linux installation, which goes where that part stood, and the
-- contents list follows, so that a Windows user reads first how it goes there.
local windows, linux = "zestawnik-w-windows", "instalacja-w-linuksie"

-- The blocks before the first chapter, and each chapter (a level-2 heading and what follows it).
local function chapters(blocks)
    local front, found = pandoc.List(), pandoc.List()
    for _, block in ipairs(blocks) do
        if block.t == "Header" and block.level == 2 then
            found:insert({ id = block.identifier, blocks = pandoc.List({ block }) })
        elseif #found == 0 then
            front:insert(block)
        else
            found[#found].blocks:insert(block)
        end
    end
    return front, found
end

local function swapped(list, first, second)
    local a, b
    for index, item in ipairs(list) do
        if item == first then a = index elseif item == second then b = index end
    end
    assert(a and b, "the guide lacks #" .. first .. " or #" .. second)
    list[a], list[b] = list[b], list[a]
end

-- The chapter an entry of the contents list links to.
local function target(item)
    local id
    pandoc.walk_block(pandoc.Div(item), {
        Link = function(link) id = id or link.target:match("^#(.+)$") end,
    })
    return id
end

function Pandoc(document)
    local front, found = chapters(document.blocks)
    local order = pandoc.List()
    local byId = {}
    for _, chapter in ipairs(found) do
        order:insert(chapter.id)
        byId[chapter.id] = chapter
    end
    swapped(order, windows, linux)

    local contents = false
    for _, block in ipairs(front) do
        if block.t == "OrderedList" and target(block.content[1]) then
            local entries = {}
            for _, item in ipairs(block.content) do
                entries[target(item)] = item
            end
            local items = pandoc.List()
            for _, id in ipairs(order) do
                assert(entries[id], "the contents list lacks #" .. id)
                items:insert(entries[id])
            end
            block.content = items
            contents = true
        end
    end
    assert(contents, "the guide has no contents list")

    local blocks = front
    for _, id in ipairs(order) do
        blocks:extend(byId[id].blocks)
    end
    return pandoc.Pandoc(blocks, document.meta)
end
