local start = os.clock()
local file = assert(io.open("lines.txt", "wb"))
for i = 1, 1000000 do file:write("This is line ", i, " of the text.\n") end
file:close()
local characters = 0
for text in io.lines("lines.txt") do characters = characters + #text end
os.remove("lines.txt")
print(string.format("%d characters written and read in %.0f ms by Lua", characters,
                    (os.clock() - start) * 1000))
